#pragma once

#include <functional>
#include <vector>

namespace zubrix {

// Every GL call that the app makes while drawing passes through here on its way to the driver: this program
// defines the GL functions that the drawing code calls (GlCalls.cpp) and forwards them. That tells how long
// the app spends inside the driver, and keeps, on request, the calls of whole frames with copies of their
// data, so that they can be sent again as bare GL: the same draws without any of our work around them.
class GlTape {
public:
    using Call = std::function<void()>;
    using Frame = std::vector<Call>;

    // Processor time of the calling thread inside GL calls and buffer swaps since the last reset, in
    // seconds: the driver's share of a frame's work on the frame loop's thread.
    static double insideSeconds();
    static void resetInside();

    // While recording, each call joins the frame being recorded; a buffer swap ends it.
    static void startRecording();
    // The frames recorded since the start, each ending with its swap.
    static std::vector<Frame> stopRecording();
    // Sends one recorded frame again and waits for the driver to finish it.
    static void replay(const Frame& frame);

    // Recording and timing cost the app's frames a little, so frames that are timed whole run without.
    static void setQuiet(bool quiet);

    // For the GL functions: whether to record, what to record, and the call itself, timed.
    static bool isRecording();
    static void record(Call call, bool endsFrame = false);
    template <class F> static void timed(F&& call) {
        if (isQuiet()) return call();
        const double start = threadCpuSeconds();
        call();
        addInside(threadCpuSeconds() - start);
    }

private:
    static bool isQuiet();
    static double threadCpuSeconds();
    static void addInside(double seconds);
};

}  // namespace zubrix
