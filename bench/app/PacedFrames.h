#pragma once

#include <chrono>

#include "support/Harness.h"

namespace zubrix {

// Frames of the app paced at the frame rate in real time, as the frame loop paces them, and what they cost
// the whole process: the frame loop's thread, the rasteriser's threads, and the development server, which is
// idle while the screen is. The first frame starts the clock.
class PacedFrames {
public:
    explicit PacedFrames(Harness& app) : app(app) {}

    void frame();
    // The processor time of the process over the real time since the first frame, in percent of one core.
    double corePercent() const;

    int frames = 0;
    int drawn = 0;
    int drawCalls = 0;

private:
    Harness& app;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point next;
    double cpuBefore = 0;
};

}  // namespace zubrix
