#pragma once

#include <functional>
#include <string>

namespace zubrix {

class Browser {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // Hands a web address (WebAddress) to the system's browser. Returns false when that fails, and for
    // any other address, which could name a local file or start a program.
    static bool open(const std::string& url);

    // Takes the system's place until the services are reset.
    static void setOpener(Opener opener);
};

}  // namespace zubrix
