#include <algorithm>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "CraneGameFixture.h"
#include "data/GameSetting.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "phys/BodyInfo.h"
#include "phys/CraneConstants.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

// The prizes of the two-prize service.
constexpr std::int32_t SECOND_PRIZE = 1052;

// Whether a message box on the screen says that text.
bool showsMessage(const DisplayObject& object, const std::string& text) {
    if (const auto* field = dynamic_cast<const ColorTextField*>(&object); field && field->text() == text)
        return object.stage() != nullptr;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container) return false;
    return std::ranges::any_of(container->children(),
                               [&text](const Ref<DisplayObject>& child) { return showsMessage(*child, text); });
}

class CraneResultTest : public CraneGameFixture {
protected:
    // From the position fix to the crane's descent in the first credit.
    void startFirstCredit() {
        enterPlay(TWIN_SERVICE);
        waitForState(States::STATE_WAIT_POS_FIX);
        tapIn("spriteContinue", "btnYes");
        waitForState(States::STATE_PLAYING);
        descend();
    }
    void descend() {
        hold("btnRight", 20);
        app->tap("btnStart");
        ASSERT_TRUE(app->waitUntil([this] { return crane->getCheckPhase() == CraneGame2d::PHASE_WAIT_CRANE_END; },
                                   "the descent"));
    }

    // The prize's object in the field, while its body is in the world.
    Ref<FieldObject> prizeObject(std::int32_t prizeId) const {
        for (const auto& object : crane->getSimulator()->getFieldObjects()) {
            const auto& body = object->getBody();
            const auto* info = body ? std::any_cast<BodyInfo>(&body->userData()) : nullptr;
            if (info && info->prizeId == prizeId && body->world()) return object;
        }
        return nullptr;
    }

    // Puts the body in the middle of the goal, where the goal's sensor takes it.
    void dropIntoGoal(const Ref<FieldObject>& object) const {
        for (const auto& region : crane->getSimulator()->getSpace()->bodies()) {
            if (!region->tags().has(CallbackType::REGION_GET)) continue;
            Point centre{0, 0};
            const auto& corners = region->polygon(0);
            for (const auto& corner : corners) centre = {centre.x + corner.x, centre.y + corner.y};
            centre = {centre.x / corners.size(), centre.y / corners.size()};
            object->getBody()->setPosition(centre);
            object->getBody()->setVelocity({0, 0});
            return;
        }
        FAIL() << "the field has no goal";
    }

    const ColorTextField* prizeName() const { return dynamic_cast<ColorTextField*>(app->find("txtPrizeName").get()); }
    bool presenting() const {
        const auto name = app->find("txtPrizeName");
        return name && name->isVisible() && name->stage();
    }
};

// A prize that reaches the goal during a credit is reported with the result, won on the server once, and
// presented with its name; the credit after it, which wins nothing, reports and presents nothing.
TEST_F(CraneResultTest, AWonPrizeIsReportedOnceAndPresentedWithItsName) {
    server->script().setForcedRoulette(false);
    const int stock = server->state().stock(SECOND_PRIZE);
    startFirstCredit();
    const auto prize = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(prize);
    dropIntoGoal(prize);

    ASSERT_TRUE(app->waitUntil([this] { return presenting(); }, "the presentation", 120000));
    ASSERT_TRUE(prizeName());
    const auto* info = std::any_cast<BodyInfo>(&prize->getBody()->userData());
    EXPECT_EQ(prizeName()->text(), info->prizeName.value_or(""));
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock - 1);
    // The continue panel opens beneath the presentation, whose touch layer covers it.
    waitForState(States::STATE_WAIT_CONTINUE);
    EXPECT_EQ(crane->displayTouchPhase(), CraneGame2d::PHASE_TOUCH_PRIZE_GET);
    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(app->waitUntil([this] { return crane->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_NONE; },
                               "the presentation to close"));
    expectBalancesAsServer();

    // A second credit: a loss, with nothing to report.
    tapIn("spriteContinue", "btnYes");
    waitForState(States::STATE_PLAYING);
    descend();
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    EXPECT_FALSE(presenting());
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock - 1);
    expectBalancesAsServer();
}

// A result that reaches the server after the credit's time is not counted: the player hears that it came
// too late, nothing is presented, and the bodies behind it are not presented with any later result.
TEST_F(CraneResultTest, AResultThatCameTooLateIsNotPresented) {
    server->script().setForcedRoulette(false);
    const int stock = server->state().stock(SECOND_PRIZE);
    startFirstCredit();
    const auto prize = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(prize);
    dropIntoGoal(prize);
    ASSERT_TRUE(app->waitUntil([this] { return !crane->getSimulator()->getPrizeObjects().empty(); }, "the goal"));
    server->script().advanceClock(std::chrono::hours(1));

    const auto late = GameSetting::getUIText("play.err.receive.time.over");
    ASSERT_TRUE(app->waitUntil([&] { return showsMessage(*app->display().stage(), late); }, "the late notice",
                               120000));
    EXPECT_TRUE(crane->getSimulator()->getPrizeObjects().empty()) << "the late bodies are dropped";
    EXPECT_FALSE(presenting());
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock);
    EXPECT_FALSE(server->state().runningPlay(accountId()));
}

}  // namespace
}  // namespace zubrix
