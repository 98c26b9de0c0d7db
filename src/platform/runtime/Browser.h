#pragma once

#include <functional>
#include <string>

#include "platform/core/Callback.h"

namespace zubrix {

// The system's browser. The desktop's opener program takes the address and starts the browser; whether
// that worked shows only when the opener ends, which it may do a while later or, with the browser in the
// foreground, not before the browser closes.
//
// What a caller can count on:
// - open() returns false at once for an address it refuses, and when no opener program could be started.
// - Otherwise `failed`, if given, runs once, on the frame's thread (poll()), when the opener gives up within
//   START_SECONDS of real time; an opener still running then, or one that ended well, counts as a browser.
// - resetServices() forgets the openers being watched, and their callbacks with them.
class Browser {
public:
    using Opener = std::function<bool(const std::string& url)>;

    static constexpr double START_SECONDS = 5;
    static constexpr const char* DESKTOP_OPENER = "xdg-open";

    // Hands a web address (WebAddress) to the system's browser. Returns false when that fails, and for
    // any other address, which could name a local file or start a program.
    static bool open(const std::string& url, Callback failed = {});

    // Takes the system's place until the services are reset.
    static void setOpener(Opener opener);
    // The program that takes the address as its one argument, found on the path; DESKTOP_OPENER until set.
    static void setOpenerProgram(std::string program);

    // Hears the openers that ended; the frame loop calls it.
    static void poll();
};

}  // namespace zubrix
