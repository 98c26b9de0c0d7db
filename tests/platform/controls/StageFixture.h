#pragma once

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace zubrix::testing {

// A stage with its touch processor, driven by hand: a finger goes down, moves and comes up, and time passes
// on the display clock in steps of a frame.
class StageFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;
    static constexpr int FINGER = 1;

    void TearDown() override {
        stage->dispose();
        resetServices();
    }

    void down(Point at, int id = FINGER) { send(id, TouchPhase::Began, at); }
    void move(Point at, int id = FINGER) { send(id, TouchPhase::Moved, at); }
    void up(Point at, int id = FINGER) { send(id, TouchPhase::Ended, at); }
    void tap(Point at) {
        down(at);
        up(at);
    }

    // A finger drawn from one point to another in `steps` moves, a frame apart.
    void drag(Point from, Point to, int steps = 10) {
        down(from);
        for (int step = 1; step <= steps; ++step) move(from + (to - from) * (double(step) / steps));
    }

    void advance(double seconds) {
        for (; seconds > 1e-9; seconds -= FRAME) frame();
    }

    void frame() {
        service<DisplayClock>().advanceTime(FRAME);
        touches->advanceTime(FRAME);
    }

    Ref<Stage> stage = make<Stage>(320, 480);
    Ref<TouchProcessor> touches = make<TouchProcessor>(stage);

private:
    void send(int id, TouchPhase phase, Point at) {
        service<DisplayClock>().advanceTime(FRAME);
        touches->enqueue(id, phase, at);
        touches->advanceTime(FRAME);
    }
};

}  // namespace zubrix::testing
