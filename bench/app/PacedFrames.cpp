/*
 * Runs app frames against a fixed timetable and sets the processor time of all the process's
 * threads, user and system, against the real time passed. The first frame sets both starting
 * points, so corePercent has meaning only after it.
 */
#include "PacedFrames.h"

#include <thread>

#include <sys/resource.h>

#include "platform/display/Display.h"

namespace zubrix {
namespace {

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

void PacedFrames::frame() {
    if (frames == 0) {
        next = start = std::chrono::steady_clock::now();
        cpuBefore = processCpuSeconds();
    }
    app.frame();
    ++frames;
    drawn += app.display().drawCalls() > 0;
    drawCalls += app.display().drawCalls();
    // The deadline moves on from the last deadline, not from now, so a late frame shortens the
    // following sleeps instead of shifting the timetable.
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(Harness::FRAME_MILLIS / 1000));
    std::this_thread::sleep_until(next);
}

double PacedFrames::corePercent() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return wall > 0 ? (processCpuSeconds() - cpuBefore) / wall * 100 : 0;
}

}  // namespace zubrix
