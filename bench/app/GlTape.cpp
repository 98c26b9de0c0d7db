/*
 * Keeps one tape for the whole process, which the wrapped GL functions write to and the benchmarks
 * read. Recorded calls gather in `current` until a swap moves them to `frames`; the seconds inside
 * the driver add up separately until they are reset.
 */
#include "GlTape.h"

#include <ctime>
#include <utility>

#include <GLES2/gl2.h>

namespace zubrix {
namespace {

struct Tape {
    double inside = 0;
    bool recording = false;
    bool quiet = false;
    std::vector<GlTape::Frame> frames;
    GlTape::Frame current;
};

// The GL functions reach it from wherever drawing happens, before and after any service exists.
Tape& tape() {
    static Tape instance;
    return instance;
}

}  // namespace

double GlTape::insideSeconds() {
    return tape().inside;
}

void GlTape::resetInside() {
    tape().inside = 0;
}

double GlTape::threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void GlTape::addInside(double seconds) {
    tape().inside += seconds;
}

void GlTape::startRecording() {
    tape().frames.clear();
    // Calls left from before the start would otherwise open the first recorded frame.
    tape().current.clear();
    tape().recording = true;
}

std::vector<GlTape::Frame> GlTape::stopRecording() {
    tape().recording = false;
    // Calls after the last swap form no whole frame and are dropped.
    tape().current.clear();
    return std::exchange(tape().frames, {});
}

void GlTape::setQuiet(bool quiet) {
    tape().quiet = quiet;
}

bool GlTape::isQuiet() {
    return tape().quiet;
}

bool GlTape::isRecording() {
    return tape().recording;
}

void GlTape::record(Call call, bool endsFrame) {
    auto& t = tape();
    t.current.push_back(std::move(call));
    if (endsFrame) t.frames.push_back(std::exchange(t.current, {}));
}

void GlTape::replay(const Frame& frame) {
    for (const auto& call : frame) call();
    // GL may queue commands, so without this the replay could return before the drawing is done.
    glFinish();
}

}  // namespace zubrix
