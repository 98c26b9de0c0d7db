#pragma once

namespace zubrix {

// One pose of a body in a replay: where the log puts it.
struct ReplayPosData {
    double x = 0;
    double y = 0;
    double rot = 0;
};

}  // namespace zubrix
