#include "Replay.h"

#include <chrono>

namespace zubrix {

double replaySeconds(const std::vector<GlTape::Frame>& frames) {
    if (frames.empty()) return 0;
    // Twice over, the first time only to warm the driver as the app's frames had warmed it.
    for (const auto& frame : frames) GlTape::replay(frame);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& frame : frames) GlTape::replay(frame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zubrix
