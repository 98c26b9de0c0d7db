/*
 * Drives touches over a small stage and checks how drag sources and drop targets answer them.
 * SetUp() lays out a hand holding a card and, apart from it, a slot. The source's and the target's
 * listeners write into the shared list `heard`, so its order shows how the callbacks of both sides
 * interleave. A drag stays open until up() ends it.
 */
#include <gtest/gtest.h>

#include "platform/controls/DragDropEvent.h"
#include "platform/controls/DragDropManager.h"
#include "platform/controls/StageFixture.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Window.h"
#include "toolkit/dnd/DragSourceComponent.h"
#include "toolkit/dnd/DropTargetComponent.h"

namespace zubrix {
namespace {

// A card (a source) in a hand (a target), dragged to a slot (another target).
class DragDropTest : public testing::StageFixture {
protected:
    // The hand covers x 0 to 100 with the card in its top left 40 x 40, and the slot covers x 200
    // to 300. A touch at (20, 20) thus lands on the card, and (250, 50) is the middle of the slot.
    void SetUp() override {
        Window::open({"test", {64, 48}, false, true});
        card->setSize(40, 40);
        card->addChild(make<Quad>(40, 40));
        hand->setSize(100, 100);
        hand->addChild(card);
        slot->setPosition(200, 0);
        slot->setSize(100, 100);
        stage->addChild(hand);
        stage->addChild(slot);
        slot->setDropTargetListener({nullptr,
                                     [this](DragDropEvent&, DragSourceComponent* source) {
                                         heard.push_back(source ? "exit card" : "exit none");
                                     },
                                     [this](DragDropEvent&, DragSourceComponent* source) {
                                         heard.push_back(source == card.get() ? "dropped card" : "dropped?");
                                     }});
        card->setDragSourceListener(
            {nullptr, [this](DragDropEvent&, DragSourceComponent&) { heard.push_back("start"); },
             [this](DragDropEvent&, DragSourceComponent&) { heard.push_back("complete"); }});
    }

    Ref<DropTargetComponent> hand = make<DropTargetComponent>();
    Ref<DragSourceComponent> card = make<DragSourceComponent>();
    Ref<DropTargetComponent> slot = make<DropTargetComponent>();
    std::vector<std::string> heard;
};

TEST_F(DragDropTest, AMovedTouchDragsTheCardAndTheSlotSignsAndTakesTheDrop) {
    drag({20, 20}, {250, 50}, 5);
    ASSERT_TRUE(DragDropManager::isDragging());
    EXPECT_EQ(slot->acceptingSign(), slot->signQuad());
    // The sign is as wide as the slot, 100, and not as wide as the card, 40.
    EXPECT_EQ(slot->signQuad()->localWidth(), 100);
    up({250, 50});
    EXPECT_FALSE(DragDropManager::isDragging());
    // The target hears the drop before its exit, and the source's completion comes last. Code in a
    // drop callback can therefore still count on the drag being unfinished for the source.
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "dropped card", "exit card", "complete"}));
    EXPECT_FALSE(slot->acceptingSign());
}

TEST_F(DragDropTest, ATapOrARefusedTouchDragsNothingAndAForeignDragIsNotSigned) {
    tap({20, 20});
    EXPECT_FALSE(card->isTracking());
    // The first callback decides whether a touch may start a drag; false refuses it. Replacing the
    // listener also drops the recording callbacks of SetUp().
    card->setDragSourceListener({[](TouchEvent&, DragSourceComponent&) { return false; }, nullptr, nullptr});
    drag({20, 20}, {250, 50}, 5);
    EXPECT_FALSE(DragDropManager::isDragging());
    up({250, 50});

    slot->setDragFormat("other");
    // An empty listener refuses nothing, so this drag does start, but the slot's format no longer
    // matches and it neither accepts nor shows its sign.
    card->setDragSourceListener({});
    drag({20, 20}, {250, 50}, 5);
    EXPECT_FALSE(DragDropManager::isAccepted());
    EXPECT_FALSE(slot->acceptingSign());
    up({250, 50});
    // The exit of a drag of another format still reaches the listener, with no source.
    EXPECT_EQ(heard, (std::vector<std::string>{"exit none"}));
}

TEST_F(DragDropTest, ACardCanDropOnlyOutsideItsOwnHandAndADisabledComponentTakesItsChildrensTouches) {
    card->validate();
    // A card may go neither to the target that holds it nor to itself, so a drop back into the
    // hand is no move.
    EXPECT_FALSE(card->canDropTo(hand.get()));
    EXPECT_TRUE(card->canDropTo(slot.get()));
    EXPECT_FALSE(card->canDropTo(card.get()));

    hand->setEnabled(false);
    // The card lies at this point, yet the disabled hand is hit in its place, which keeps touches
    // from reaching its children.
    EXPECT_EQ(hand->hitTest({20, 20}), hand);
    EXPECT_FALSE(card->canDropTo(hand.get()));
}

}  // namespace
}  // namespace zubrix
