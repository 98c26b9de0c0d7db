#pragma once

#include <span>
#include <string>

#include "platform/core/Object.h"

namespace zubrix {

class Display;
struct Options;

// The entry point: reads the options, prepares the runtime, opens the window and runs the frame loop until
// the window is closed. Every failure that a user can act on is one line on standard error and a non-zero
// exit code, never a crash.
class ZubrixMain {
public:
    static constexpr int EXIT_BAD_OPTIONS = 2;
    static constexpr int EXIT_CANNOT_START = 1;

    // `arguments` leaves out the program's name.
    static int run(std::span<const std::string> arguments);

    // Prepares the runtime, opens the window (offscreen: in memory, needing no display) and starts the app
    // on it, without running the frame loop: FrameLoop::step() drives it from here. Throws a line that a
    // user can act on when it cannot start.
    static Ref<Display> start(const Options& options, bool offscreen = false);
};

}  // namespace zubrix
