/*
 * Follows a drag from a button to a target through simulated touches and compares the events that
 * both ends hear. The source starts the drag in its own touch listener, the target accepts in its
 * enter listener, and the manager holds the current drag as shared state. The source covers 0 to
 * 50 both ways and the target x 200 to 300, y 0 to 100, so (250, 50) is the target's middle.
 */
#include "StageFixture.h"
#include "platform/controls/DragDropEvent.h"
#include "platform/controls/DragDropManager.h"
#include "platform/controls/DropTarget.h"
#include "platform/controls/PushButton.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {
namespace {

constexpr std::string_view FORMAT = "card";

// Notes what it hears; accepts drags of the card format while `accepting`.
class Target : public Control, public DropTarget {
public:
    std::vector<std::string> heard;
    bool accepting = true;

protected:
    void init() override {
        Control::init();
        for (const auto type :
             {DragDropEvent::DRAG_ENTER, DragDropEvent::DRAG_EXIT, DragDropEvent::DRAG_DROP}) {
            // The cast suits all three types, as each comes as a DragDropEvent. Acceptance is
            // given during the enter event; a target that stays silent there gets no drop, as the
            // "refused" case shows.
            addEventListener(type, this, [this](Event& event) {
                heard.push_back(event.type());
                const auto& drag = static_cast<DragDropEvent&>(event);
                if (event.type() == DragDropEvent::DRAG_ENTER && accepting &&
                    drag.dragData().hasDataForFormat(FORMAT))
                    DragDropManager::acceptDrag(*this);
                if (event.type() == DragDropEvent::DRAG_DROP)
                    dropped = std::any_cast<int>(drag.dragData().dataForFormat(FORMAT));
            });
        }
    }

public:
    // Stays 0 until a drop delivers the payload; the source sends 42, so 0 shows that none came.
    int dropped = 0;
};

class DragDropTest : public testing::StageFixture {
protected:
    void SetUp() override {
        source->setSize(50, 50);
        source->addEventListener(Event::TRIGGERED, source.get(), [this](Event&) { ++triggers; });
        // The source starts a drag at its touch's first move.
        source->addEventListener(Event::TOUCH, source.get(), [this](Event& event) {
            const auto moved = static_cast<TouchEvent&>(event).touchOn(*source, TouchPhase::Moved);
            // Later moves of the same touch arrive here too and must not start a second drag while
            // one runs.
            if (!moved || DragDropManager::isDragging()) return;
            DragData data;
            data.setDataForFormat(std::string(FORMAT), 42);
            // The offset sets the avatar 25 points left of and above the touch: with the touch at
            // x 250 it stands at x 225.
            DragDropManager::startDrag(source, *moved, std::move(data), avatar, {-25, -25});
        });
        for (const auto type : {DragDropEvent::DRAG_START, DragDropEvent::DRAG_COMPLETE}) {
            source->addEventListener(type, source.get(), [this](Event& event) {
                sourceHeard.push_back(event.type());
                // Each completion overwrites the flag, so it tells of the latest drag only.
                if (event.type() == DragDropEvent::DRAG_COMPLETE)
                    droppedOnTarget = static_cast<DragDropEvent&>(event).isDropped();
            });
        }
        stage->addChild(source);
        target->setPosition(200, 0);
        target->setSize(100, 100);
        stage->addChild(target);
    }

    Ref<PushButton> source = make<PushButton>();
    Ref<Target> target = make<Target>();
    Ref<Control> avatar = make<Control>();
    std::vector<std::string> sourceHeard;
    bool droppedOnTarget = false;
    int triggers = 0;
};

TEST_F(DragDropTest, AnAcceptingTargetTakesTheDrop) {
    // The finger stays down after drag(), so the state in mid-drag can be read before up() ends
    // it.
    drag({25, 25}, {250, 50}, 5);
    EXPECT_TRUE(DragDropManager::isDragging());
    EXPECT_EQ(avatar->parent(), stage.get());
    EXPECT_EQ(avatar->x(), 225);
    EXPECT_EQ(DragDropManager::dropTarget(), target);
    EXPECT_TRUE(DragDropManager::isAccepted());
    up({250, 50});
    EXPECT_FALSE(DragDropManager::isDragging());
    // The exit follows a drop as well, so a target hears one for its enter either way.
    EXPECT_EQ(target->heard, (std::vector<std::string>{"dragEnter", "dragDrop", "dragExit"}));
    EXPECT_EQ(target->dropped, 42);
    EXPECT_EQ(sourceHeard, (std::vector<std::string>{"dragStart", "dragComplete"}));
    EXPECT_TRUE(droppedOnTarget);
    EXPECT_EQ(avatar->parent(), nullptr);
    // The drag took the touch from the button it began on.
    EXPECT_EQ(triggers, 0);
}

TEST_F(DragDropTest, ARefusingTargetOrNoneLeavesTheDragUndropped) {
    struct Case {
        const char* name;
        bool accepting;
        Point via;
        Point end;
        std::vector<std::string> heard;
    };
    // The finger goes to `via`, then to `end`, and lifts there. (250, 300) lies below the target,
    // and (100, 300) is outside it on both axes.
    const Case cases[] = {
        {"refused", false, {250, 50}, {250, 50}, {"dragEnter", "dragExit"}},
        {"passed over", true, {250, 50}, {250, 300}, {"dragEnter", "dragExit"}},
        {"never reached", true, {100, 300}, {100, 300}, {}},
    };
    for (const auto& c : cases) {
        // One fixture serves all the cases, so the logs are emptied here; `dropped` is not reset,
        // as no case may change it.
        target->heard.clear();
        sourceHeard.clear();
        target->accepting = c.accepting;
        drag({25, 25}, c.via, 5);
        move(c.end);
        up(c.end);
        EXPECT_EQ(target->heard, c.heard) << c.name;
        EXPECT_EQ(target->dropped, 0) << c.name;
        EXPECT_EQ(sourceHeard, (std::vector<std::string>{"dragStart", "dragComplete"})) << c.name;
        EXPECT_FALSE(droppedOnTarget) << c.name;
    }
}

TEST_F(DragDropTest, ACancelledDragDropsNothing) {
    drag({25, 25}, {250, 50}, 5);
    DragDropManager::cancelDrag();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"dragEnter", "dragExit"}));
    EXPECT_FALSE(droppedOnTarget);
    EXPECT_EQ(avatar->parent(), nullptr);
    // The finger is still down after the cancel; lifting it must neither complete the drag again
    // nor trigger the button.
    up({250, 50});
    EXPECT_EQ(sourceHeard, (std::vector<std::string>{"dragStart", "dragComplete"}));
    EXPECT_EQ(triggers, 0);
}

}  // namespace
}  // namespace zubrix
