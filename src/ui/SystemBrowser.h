#pragma once

#include <string>

namespace zubrix {

// A page for the system's browser, which tells the player in a message box when no browser starts, at once
// or when the desktop's opener gives up: a button that opens nothing visible would seem broken.
class SystemBrowser {
public:
    // False when it was known at once that no browser opens; the message is shown either way.
    static bool open(const std::string& url);
};

}  // namespace zubrix
