#pragma once

#include <string>

namespace zubrix::skeleton {

// A bone's place in the setup pose, relative to its parent.
struct BoneData {
    std::string name;
    int index = 0;
    // Before the bone in the skeleton's list; -1 for the root only.
    int parent = -1;
    double x = 0;
    double y = 0;
    // Degrees, clockwise.
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
};

}  // namespace zubrix::skeleton
