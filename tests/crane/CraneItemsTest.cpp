#include <string>

#include <gtest/gtest.h>

#include "CraneCreditFixture.h"
#include "crane/CraneItemListItemRenderer.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/record/UserData.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "phys/BombObject.h"
#include "phys/CraneObject.h"
#include "toolkit/display/ImageButton.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

constexpr std::int32_t POWER = 1;
constexpr std::int32_t QUAKE = 2;
constexpr std::int32_t BOMB = 3;

class CraneItemsTest : public CraneCreditFixture {
protected:
    // The picker's row of the item, once the picker has laid it out.
    Ref<CraneItemListItemRenderer> row(std::int32_t itemId) const {
        Ref<CraneItemListItemRenderer> found;
        const std::function<void(const DisplayObject&)> search = [&](const DisplayObject& object) {
            if (const auto* renderer = dynamic_cast<const CraneItemListItemRenderer*>(&object);
                renderer && renderer->itemDef() && renderer->itemDef()->id == itemId)
                found = refOf(const_cast<CraneItemListItemRenderer*>(renderer));
            if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
                for (const auto& child : container->children()) search(*child);
        };
        if (const auto picker = app->find("CraneItemSelectDialog")) search(*picker);
        return found;
    }

    // The item button, the item's row and Use.
    void useItem(std::int32_t itemId) {
        tapIn("CraneGameUI", "btnItem");
        ASSERT_TRUE(app->waitUntil([&] { return row(itemId) != nullptr; }, "the item's row"));
        tapIn("CraneItemSelectDialog", "btnUse");  // nothing chosen: nothing happens
        ASSERT_TRUE(app->find("CraneItemSelectDialog"));
        const auto centre = row(itemId)->boundsIn(nullptr).center();
        app->drag(centre, centre, 1);
        tapIn("CraneItemSelectDialog", "btnUse");
        // The picker takes the touches until it has closed.
        ASSERT_TRUE(
            app->waitUntil([this] { return !app->find("CraneItemSelectDialog"); }, "the picker to close"));
    }

    static std::int32_t held(std::int32_t itemId) {
        const auto& items = UserDataWrapper::data()->craneItemMap;
        const auto found = items.find(itemId);
        return found == items.end() ? 0 : found->second;
    }
    std::int32_t heldOnServer(std::int32_t itemId) const {
        const auto items = server->state().craneItems(accountId());
        const auto found = items.find(itemId);
        return found == items.end() ? 0 : found->second;
    }

    // The item's effect has run and its result has come back: the credit goes on.
    void waitForTheCreditAgain() {
        ASSERT_TRUE(app->waitUntil(
            [this] {
                return crane->getPlayState() == States::STATE_PLAYING &&
                       crane->getCheckPhase() == CraneGame2d::PHASE_CHECK_NONE && crane->restTime() < 100000;
            },
            "the credit after the item", 120000));
    }
};

// Arm power and the quake each run their effect, report with the item result, and count the item off on
// both sides; the credit then goes on, and a second item in the same credit is refused.
TEST_F(CraneItemsTest, ArmPowerAndQuakeRunAndTheCreditGoesOn) {
    for (const std::int32_t item : {POWER, QUAKE}) {
        SCOPED_TRACE(GameSetting::getCraneItemDef(item)->name);
        if (item == QUAKE) {
            startApp();
            logIn();
        }
        server->script().setForcedRoulette(false);
        enterFirstCredit();
        const auto before = held(item);
        const auto allowance = crane->getRestUseItemNum();
        ASSERT_GT(before, 0);
        useItem(item);
        ASSERT_TRUE(app->waitUntil([&] { return crane->getRestUseItemNum() == allowance - 1; }, "the use"));
        EXPECT_EQ(held(item), before - 1);
        waitForTheCreditAgain();
        EXPECT_EQ(heldOnServer(item), held(item));
        expectBalancesAsServer();

        tapIn("CraneGameUI", "btnItem");
        const auto already =
            StringUtil::replaceFirst(GameSetting::getUIText("game.use.item.already"), "%1$d",
                                     std::to_string(crane->getCraneGameDef()->useItemNumByCredit));
        ASSERT_TRUE(app->waitUntil([&] { return shows(already); }, "the refusal"));
        EXPECT_FALSE(app->find("CraneItemSelectDialog"));
        answerMessage();
        // The play ends here; the next item has a play of its own.
        crane->procNoContinue();
        ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    }
}

// A quake that the scene leaves half-way is spent: the resumed play goes on in its credit, and the item
// is counted off once on both sides.
TEST_F(CraneItemsTest, LeavingDuringAQuakeSpendsItOnce) {
    server->script().setForcedRoulette(false);
    enterFirstCredit();
    const auto before = held(QUAKE);
    const double drag = crane->getSimulator()->getSpace()->linearDrag();
    useItem(QUAKE);
    // The floor shakes, and the world drags against it.
    ASSERT_TRUE(
        app->waitUntil([&] { return crane->getSimulator()->getSpace()->linearDrag() != drag; }, "the quake"));

    loseConnectionAndResume();
    ASSERT_TRUE(app->waitUntil([this] { return crane->getPlayState() != States::STATE_PRE_START; },
                               "the resumed state"));
    EXPECT_EQ(heldOnServer(QUAKE), before - 1);
    EXPECT_EQ(held(QUAKE), before - 1);
    expectBalancesAsServer();
}

// The bomb: the player steers the crane for a few seconds, Start stays dead meanwhile, and the drop sets off
// the bomb, whose blast ends in the item result.
TEST_F(CraneItemsTest, TheBombIsSteeredAndDropped) {
    server->script().setForcedRoulette(false);
    enterFirstCredit();
    const auto before = held(BOMB);
    useItem(BOMB);
    ASSERT_TRUE(app->waitUntil([&] { return held(BOMB) == before - 1; }, "the use"));
    ASSERT_TRUE(app->waitUntil(
        [this] { return crane->getCheckPhase() == CraneGame2d::PHASE_CHECK_CTRL_BY_ITEM; }, "the steering"));
    const auto drop = as<ImageButton>(app->find("btnUseItem"));
    ASSERT_TRUE(app->waitUntil([&] { return drop->isVisible() && drop->isEnabled(); }, "the drop button"));
    // The crane of a new credit moves once its arms have opened.
    ASSERT_TRUE(app->waitUntil([this] { return crane->getSimulator()->isCraneControlable(); }, "the crane"));
    const double from = crane->getSimulator()->getCraneObject()->getCranePos().x;
    hold("btnLeft", 30);
    EXPECT_LT(crane->getSimulator()->getCraneObject()->getCranePos().x, from);
    EXPECT_FALSE(as<ImageButton>(app->find("btnStart"))->isEnabled()) << "no start while a bomb is steered";

    app->tap("btnUseItem");
    EXPECT_TRUE(crane->getSimulator()->getBomb());
    ASSERT_TRUE(
        app->waitUntil([this] { return crane->getSimulator()->getBomb()->hasExploded(); }, "the blast"));
    waitForTheCreditAgain();
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(held(BOMB), before - 1);
    EXPECT_EQ(heldOnServer(BOMB), held(BOMB));
    expectBalancesAsServer();
}

// An item the server does not let the play use (here one that nobody knows) uses nothing: the player is
// told, and the controls come back.
TEST_F(CraneItemsTest, AnItemThatTheServerRefusesUsesNothing) {
    enterFirstCredit();
    const auto allowance = crane->getRestUseItemNum();
    crane->procUseItem(99);
    ASSERT_TRUE(app->waitUntil(
        [this] { return shows(GameSetting::getUIText("play.err.receive.time.over.item")); }, "the refusal"));
    EXPECT_EQ(crane->getRestUseItemNum(), allowance);
    EXPECT_TRUE(as<ImageButton>(app->find("btnItem"))->isEnabled());
    EXPECT_FALSE(crane->getUsedItemIds().has_value() && !crane->getUsedItemIds()->empty());
}

}  // namespace
}  // namespace zubrix
