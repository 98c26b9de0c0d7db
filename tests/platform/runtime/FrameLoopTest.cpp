/*
 * Checks the order of work within a frame and the pace between frames. The tests connect handlers
 * to the frame and render signals, let them write letters to a log or count, and then drive the
 * loop by step() or run(). The loop is shared by the process, so the fixture resets the services
 * after each test.
 */
#include <chrono>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/runtime/FrameLoop.h"

namespace zubrix {
namespace {

struct FrameLoopTest : testing::Test {
    Ref<Object> owner = make<Object>();
    std::string log;
    int errors = 0;

    void SetUp() override {
        // Exceptions thrown by posted work and handlers end up here instead of leaving step().
        addErrorReporter([this](const std::exception&) { ++errors; });
    }
    void TearDown() override { resetServices(); }
};

TEST_F(FrameLoopTest, AFrameRunsWhatWasPostedBeforeItThenFrameThenRenderEvenPastErrors) {
    FrameLoop::frame().connect(owner.get(), [&] {
        log += "f";
        throw std::runtime_error("frame");
    });
    FrameLoop::render().connect(owner.get(), [&] { log += "r "; });
    FrameLoop::post([&] {
        log += "1";
        // Posted while the queue is being worked off, so it waits for the second frame: "3" comes
        // after the first "r".
        FrameLoop::post([&] { log += "3"; });
    });
    FrameLoop::post([&] {
        log += "2";
        throw std::runtime_error("posted");
    });
    EXPECT_TRUE(FrameLoop::hasPosted());
    EXPECT_EQ(log, "");

    FrameLoop::step();
    EXPECT_TRUE(FrameLoop::hasPosted());
    FrameLoop::step();
    EXPECT_FALSE(FrameLoop::hasPosted());
    EXPECT_EQ(log, "12fr 3fr ");
    // One error from the posted call, and one from the frame handler in each of the two steps.
    EXPECT_EQ(errors, 3);
}

TEST_F(FrameLoopTest, RunStepsUntilQuitAndCanRunAgain) {
    int frames = 0;
    FrameLoop::setFrameRate(1000);
    FrameLoop::frame().connect(owner.get(), [&] {
        // Quits at frames 3 and 6, so the second run() must not still see the first quit.
        if (++frames % 3 == 0) FrameLoop::quit();
    });
    FrameLoop::run();
    EXPECT_EQ(frames, 3);
    FrameLoop::run();
    EXPECT_EQ(frames, 6);
    EXPECT_THROW(FrameLoop::setFrameRate(0), std::invalid_argument);
}

TEST_F(FrameLoopTest, AFrameThatHurriesOrLeavesWorkPostedIsFollowedAtOnce) {
    // A minute a frame: a run that waited for the rate between these frames would take minutes.
    FrameLoop::setFrameRate(1.0 / 60);
    int frames = 0;
    FrameLoop::frame().connect(owner.get(), [&] {
        ++frames;
        if (frames == 1) FrameLoop::hurry();
        if (frames == 2) FrameLoop::post([] {});
        if (frames == 3) FrameLoop::quit();
    });
    const auto start = std::chrono::steady_clock::now();
    FrameLoop::run();
    EXPECT_EQ(frames, 3);
    // A single wait for the rate would take 60 seconds and miss this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(FrameLoopTest, HurriedFramesDrawNoMoreOftenThanTheFrameRateAndTheFrameAfterThemDraws) {
    // A quarter of a second a frame: the hurried frames all come well within one.
    FrameLoop::setFrameRate(4);
    int frames = 0;
    FrameLoop::frame().connect(owner.get(), [&] {
        log += "f";
        if (++frames < 4) FrameLoop::hurry();
        if (frames == 5) FrameLoop::quit();
    });
    FrameLoop::render().connect(owner.get(), [&] { log += "r"; });
    FrameLoop::run();
    // Frame 1 draws. Frames 2 to 4 follow hurry() calls within the same quarter second and do not
    // draw; frame 5 comes at the normal pace and draws, although it has asked to quit.
    EXPECT_EQ(log, "frffffr");
    // step() always draws.
    FrameLoop::step();
    EXPECT_EQ(log, "frffffrfr");
}

}  // namespace
}  // namespace zubrix
