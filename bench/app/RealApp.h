#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GlTape.h"
#include "crane/CraneGame2d.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/ServerApp.h"

namespace zubrix {

class List;

// The real app with its real assets against the development server in this process, logged in as a new
// player past the tutorial, on the real prize list: the title, the list and the crane game as a player
// meets them, for the benchmarks of whole screens.
class RealApp {
public:
    // The service played, 100 coins a credit.
    static constexpr std::int32_t SERVICE = 101;

    // `services` other than 0 makes the server list that many services, the catalogue's repeated.
    explicit RealApp(int services = 0);

    Harness& operator*() const { return *server; }
    Harness* operator->() const { return &*server; }
    devserver::DevServer& devServer() const { return *server.server; }

    // Opens the prize list on every service, with its notices answered.
    void openPrizeList();
    const Ref<PrizeListScene>& prizeList() const { return list; }
    Ref<List> serviceList() const;

    // Starts a play from the list and pays its first credit; the crane waits for its moves.
    void startPlay();
    // Moves the crane and lowers it: the catch begins.
    void dropCrane();
    // Whether the catch has ended with the question after the credit, or a message about a prize.
    bool catchOver() const;
    // Answers that question with another credit.
    void playAgain();
    // Leaves the play for the prize list.
    void leavePlay();
    // A whole play of one credit, from the list back to it.
    void playOnce();
    CraneGame2d* crane() const;

    // Whatever the app reported as a failure since the start; empty while all is well.
    static std::string failures();

private:
    ServerApp server;
    Ref<PrizeListScene> list;
};

// Frames of the app as the benchmarks time them, alternately: one timed whole, up to the driver's last
// pixel, with nothing else going on; the next with the processor time of our own work on the frame loop's
// thread (the frame's, less that spent inside the GL driver) and its GL calls recorded, to be sent again as
// bare GL afterwards. Both kinds sample the same stretch of the screen's life.
class FrameSampler {
public:
    // Runs one frame; the real time to hand the benchmark for it.
    double frame(Harness& app);
    // Stops recording, e.g. while the app is driven between the sampled stretches.
    void pause();
    // Reports the whole frames' mean as the benchmark's time, their 99th percentile and that of our own
    // work in milliseconds, the most draw calls of a frame, and the recorded frames sent again as bare GL,
    // over which the whole frames make the ratio "vs_bare_gl".
    void report(benchmark::State& state);

private:
    bool measure = false;
    std::vector<double> whole;
    std::vector<double> ownWork;
    int drawCalls = 0;
    int recordedFrames = 0;
    std::vector<GlTape::Frame> recorded;
};

// The 99th percentile.
double percentile99(std::vector<double> values);

}  // namespace zubrix
