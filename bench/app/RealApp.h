#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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

// One frame of the app as the benchmarks time it: the processor time of our own work on the frame loop's
// thread (the frame's, less that spent inside the GL driver), and the real time of the whole frame up to the
// driver's last pixel.
struct FrameTime {
    double ownWork = 0;
    double whole = 0;
    int drawCalls = 0;
};

// Runs one frame of the app and waits for the driver.
FrameTime timeFrame(Harness& app);

// Reports the frames: the mean whole frame as the benchmark's time, the 99th percentiles of our own work
// and of the whole frame in milliseconds, the most draw calls of a frame, and the same frames sent again as
// bare GL (`bareGlSeconds` for all of them), over which the whole frames make the ratio "vs_bare_gl".
void reportFrames(benchmark::State& state, const std::vector<FrameTime>& frames, double bareGlSeconds);

// The 99th percentile.
double percentile99(std::vector<double> values);

}  // namespace zubrix
