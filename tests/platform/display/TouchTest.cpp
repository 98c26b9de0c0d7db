/*
 * Plays scripted gestures into a touch processor and checks which object hears each phase, and at
 * which local point. Most tests go through the fixture, whose stage holds two boxes side by side:
 * a touch is queued, the processor advances, and the listeners append to a shared recorder that is
 * compared as a whole at the end. Since one call is one frame, the order of the recorded lines is
 * also the order of dispatch. The tests that create a Display send window pointer events instead
 * and must advance the display before anything is heard.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"

namespace zubrix {
namespace {

// Gives the processor something to hit without textures: its box, mapped into whichever space is
// asked for.
struct Box : DisplayObject {
    Rectangle box;
    explicit Box(Rectangle box) : box(box) {}
    Rectangle boundsIn(const DisplayObject* space) const override {
        return transformationMatrixTo(space).mapBounds(box);
    }
};

// Each touch event that an object hears, as "name:phase@x,y" for the touches on it.
struct Recorder {
    std::vector<std::string> lines;

    // The listener holds plain pointers to the recorder and the object. Capturing the Ref instead
    // would let the object's own listener keep the object alive.
    void listen(const Ref<DisplayObject>& object) {
        object->addEventListener(Event::TOUCH, object.get(), [this, object = object.get()](Event& event) {
            const auto& touches = static_cast<TouchEvent&>(event);
            // The line starts before the loop, so an event with no touch on this object still
            // leaves "name:". The hover test relies on that to see an object being left.
            std::string line = object->name() + ":";
            for (const auto& touch : touches.touchesOn(*object)) {
                // Indexed by the numeric value of TouchPhase, so the names must stay in the order
                // of its enumerators.
                static const char* const PHASES[] = {"hover", "began", "moved", "stationary", "ended"};
                const Point at = touch.location(*object);
                // Coordinates are local to the object and cut to whole numbers. Each entry ends
                // with a space, which the expected strings must include.
                line += std::string(PHASES[static_cast<int>(touch.phase)]) + std::to_string(touch.id) + "@" +
                        std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " ";
            }
            lines.push_back(line);
        });
    }
};

struct TouchTest : testing::Test {
    Ref<Stage> stage = make<Stage>(100, 100);
    // Built from the stage, so it has to be declared after it; members are initialised in order of
    // declaration.
    Ref<TouchProcessor> processor = make<TouchProcessor>(stage);
    Ref<Box> left = make<Box>(Rectangle{0, 0, 50, 100});
    Ref<Box> right = make<Box>(Rectangle{0, 0, 50, 100});
    Recorder recorder;

    void SetUp() override {
        left->setName("left");
        right->setName("right");
        // Left covers x from 0 to 50 and right from 50 to 100, so a stage x of 60 is 10 inside
        // right.
        right->setX(50);
        stage->addChild(left);
        stage->addChild(right);
        recorder.listen(left);
        recorder.listen(right);
    }
    void TearDown() override { resetServices(); }

    // Each call is a frame of 16 ms with a single new touch, so a begin and its end are never
    // handled in the same batch.
    void touch(int id, TouchPhase phase, Point at) {
        processor->enqueue(id, phase, at);
        processor->advanceTime(0.016);
    }
};

TEST_F(TouchTest, ADragKeepsItsTargetAndOtherFingersStandStill) {
    touch(1, TouchPhase::Began, {10, 10});
    // Stage x 70 lies over the right box, yet left hears the move: the target is chosen when the
    // touch begins. Left sits at the origin, so its local x is 70 too.
    touch(1, TouchPhase::Moved, {70, 20});
    touch(2, TouchPhase::Began, {60, 10});
    touch(1, TouchPhase::Ended, {80, 20});
    touch(2, TouchPhase::Ended, {60, 10});
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                  "left:began1@10,10 ",
                                  "left:moved1@70,20 ",
                                  "right:began2@10,10 ",
                                  "left:ended1@80,20 ",
                                  "right:ended2@10,10 ",
                              }));
    // Ended touches are dropped once they have been delivered.
    EXPECT_TRUE(processor->touches().empty());
    // The second finger's beginning also told the first about it, as a stationary touch.
}

TEST_F(TouchTest, HoverTellsTheObjectItLeavesAndEndsOutsideTheStage) {
    touch(0, TouchPhase::Hover, {10, 10});
    touch(0, TouchPhase::Hover, {60, 10});
    // A negative x is off the stage, so nothing is under the pointer. Right hears an event without
    // touches, and the hover is forgotten.
    touch(0, TouchPhase::Hover, {-5, 10});
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"left:hover0@10,10 ", "right:hover0@10,10 ", "left:", "right:"}));
    EXPECT_TRUE(processor->touches().empty());
}

TEST_F(TouchTest, ALockedProcessorDropsEveryBatchAndForgetsTheTouchesUnderWay) {
    touch(1, TouchPhase::Began, {10, 10});
    processor->setLocked(true);
    // Arrives while locked and is dropped. Left never hears an end, because locking had already
    // forgotten touch 1.
    touch(1, TouchPhase::Ended, {10, 10});
    touch(2, TouchPhase::Began, {60, 10});
    processor->setLocked(false);
    // Touch 2 began under the lock, so its end matches no known touch and is ignored. Touch 3 then
    // shows that the processor works again.
    touch(2, TouchPhase::Ended, {60, 10});
    touch(3, TouchPhase::Began, {60, 10});
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"left:began1@10,10 ", "right:began3@10,10 "}));
}

TEST_F(TouchTest, AListenerMayDisposeItsTargetInTheMiddleOfAGesture) {
    // Added after the recorder's listener from SetUp, so the beginning is recorded before left is
    // disposed.
    left->addEventListener(Event::TOUCH, left.get(), [&](Event&) { left->dispose(); });
    touch(1, TouchPhase::Began, {10, 10});
    touch(1, TouchPhase::Ended, {10, 10});
    touch(2, TouchPhase::Began, {10, 10});
    EXPECT_TRUE(left->isDisposed());
    EXPECT_EQ(stage->numChildren(), 1);
    // The first listener heard the beginning; the disposed object hears nothing more, and later touches
    // at its place hit the stage.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"left:began1@10,10 "}));
}

TEST_F(TouchTest, QuickTapsAtOnePlaceCountUp) {
    std::vector<int> counts;
    left->addEventListener(Event::TOUCH, left.get(), [&](Event& event) {
        if (auto began = static_cast<TouchEvent&>(event).touchOn(*left, TouchPhase::Began))
            counts.push_back(began->tapCount);
    });
    // The second tap is 2 points from the first and counts as 2. The third is far away and starts
    // again at 1. All three lie inside left, which alone is listened to here.
    for (const Point at : {Point{10, 10}, Point{12, 10}, Point{40, 90}}) {
        touch(1, TouchPhase::Began, at);
        touch(1, TouchPhase::Ended, at);
    }
    // The pause alone breaks the series: the next tap is at the same place as the last one and
    // still counts as 1.
    processor->advanceTime(1);
    touch(1, TouchPhase::Began, {40, 90});
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(TouchTest, TheDisplayMapsWindowPixelsThroughItsViewportToItsReplaceableProcessor) {
    struct Rerouting : TouchProcessor {
        using TouchProcessor::TouchProcessor;
        int batches = 0;
        // Counts the batch and passes it on to the base class, without which the target would hear
        // nothing.
        void process(const std::vector<Touch>& touches, const Ref<DisplayObject>& extra) override {
            ++batches;
            TouchProcessor::process(touches, extra);
        }
    };
    const auto display = Display::create(100, 100);
    const auto target = make<Box>(Rectangle{0, 0, 10, 10});
    target->setName("target");
    target->setPosition(40, 40);
    display->stage()->addChild(target);
    recorder.listen(target);
    // The 100 x 100 stage fills 200 x 200 pixels from x 100, so window pixel (190, 90) is stage
    // point (45, 45), which is (5, 5) in the target at (40, 40).
    display->setViewport({100, 0, 200, 200});
    const auto rerouting = make<Rerouting>(display->stage());
    display->setTouchProcessor(rerouting);

    Input::send(PointerEvent{PointerPhase::Down, {190, 90}, 1});
    // Sending only queues the event; it is dispatched when the display advances.
    EXPECT_TRUE(recorder.lines.empty());
    display->advanceTime(0.016);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"target:began1@5,5 "}));
    EXPECT_EQ(rerouting->batches, 1);
}

TEST_F(TouchTest, TheDisplayCancelsTheTouchesUnderWayWhenTheWindowLosesTheFocus) {
    const auto display = Display::create(100, 100);
    const auto target = make<Box>(Rectangle{0, 0, 100, 100});
    display->stage()->addChild(target);
    std::vector<std::pair<TouchPhase, bool>> heard;
    target->addEventListener(Event::TOUCH, target.get(), [&](Event& event) {
        for (const auto& touch : static_cast<TouchEvent&>(event).touchesOn(*target))
            heard.emplace_back(touch.phase, touch.cancelled);
    });
    Input::send(PointerEvent{PointerPhase::Down, {50, 50}, 1});
    display->advanceTime(0.016);
    // Losing the focus ends the touch with its cancelled flag set, so a listener can tell this
    // from a finger that was lifted.
    Window::setActive(false);
    Window::setActive(true);
    // The finger that comes up later is unknown by then.
    Input::send(PointerEvent{PointerPhase::Up, {50, 50}, 1});
    display->advanceTime(0.016);
    EXPECT_EQ(heard, (std::vector<std::pair<TouchPhase, bool>>{{TouchPhase::Began, false},
                                                               {TouchPhase::Ended, true}}));
}

}  // namespace
}  // namespace zubrix
