#pragma once

#include <string>

namespace zubrix {

// The system's clipboard. With an offscreen window it is private to the process.
class Clipboard {
public:
    static std::string text();
    static void setText(const std::string& text);
};

}  // namespace zubrix
