#pragma once

#include <functional>
#include <string>

namespace zubrix {

class Browser {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // Hands an address to the system's browser, or to the app registered for its scheme. Returns false when
    // that fails, and for a local file or a text without a scheme, which could start a program.
    static bool open(const std::string& url);

    // Takes the system's place until the services are reset.
    static void setOpener(Opener opener);
};

}  // namespace zubrix
