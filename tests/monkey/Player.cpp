#include "Player.h"

#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Monkey.h"
#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/RecommendServicePanel.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "devserver/DevServer.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "phys/CraneSimulator.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/title/TitleScene.h"
#include "support/Harness.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

// Frames between two steps of the road: a player looks before touching again.
constexpr int LOOK_FRAMES = 20;

CraneGame2d* crane() {
    return dynamic_cast<CraneGame2d*>(Engine::getScene().get());
}

const char* typeNameOf(const Object& object) {
    return typeid(object).name();
}

// Every object of that name at or below the root, depth first: the last ones are drawn on top.
void collectNamed(const Ref<DisplayObject>& root, std::string_view name,
                  std::vector<Ref<DisplayObject>>& found) {
    if (root->name() == name) found.push_back(root);
    if (const auto container = as<DisplayObjectContainer>(root))
        for (int i = 0; i < container->numChildren(); ++i) collectNamed(container->childAt(i), name, found);
}

std::vector<Ref<DisplayObject>> named(const Ref<DisplayObject>& root, std::string_view name) {
    std::vector<Ref<DisplayObject>> found;
    if (root) collectNamed(root, name, found);
    return found;
}

// Pop-ups of one name may stand over one another, as a message box over a message box; a player answers the
// one on top.
Ref<DisplayObject> topmost(const Harness& app, std::string_view name) {
    const auto found = named(app.display().stage(), name);
    return found.empty() ? nullptr : found.back();
}

}  // namespace

bool Player::tapIfReachable(std::string_view name, std::string_view inside, bool mustReach) {
    const auto root = inside.empty() ? Ref<DisplayObject>(app.display().stage()) : topmost(app, inside);
    const auto candidates = named(root, name);
    // A person touches the one that they see, the topmost of those that take the touch.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const auto& target = *it;
        if (!target->stage() || !target->isVisible() || (mustReach && !reachable(app, *target))) continue;
        if (const auto enabled = target->property("enabled"); enabled && *enabled != PropertyValue(true))
            continue;
        const auto centre = target->boundsIn(nullptr).center();
        app.drag(centre, centre, 1);
        return true;
    }
    return false;
}

bool Player::prizeListTakesInput() const {
    const auto list = as<PrizeListScene>(Engine::getScene());
    if (!list || Engine::isSwitching() || list->processNow()) return false;
    const auto tiles = app.find("listService");
    return tiles && reachable(app, *tiles);
}

void Player::stepOnTitle() {
    // The country list closes on a choice; any country will do.
    if (tapIfReachable("btn", "CountrySelectDialog")) return;
    if (const auto input = as<TextInput>(app.find("inputName")); input && reachable(app, *input)) {
        input->setText("Mochi");
        const auto country = app.find("txtCountry");
        if (country &&
            country->property("text") == PropertyValue(GameSetting::getUIText("please.select.country")) &&
            tapIfReachable("btnCountry"))
            return;
        if (tapIfReachable("btnLogin")) return;
    }
    if (tapIfReachable("btnStart")) return;
    if (tapIfReachable("btnLogin")) return;
    app.pressBack();
}

void Player::stepInCrane() {
    auto& scene = *crane();
    if (const auto panel = app.find(RecommendServicePanel::LAYOUT); panel && panel->scaleX() == 1) {
        tapIfReachable("btnYes", RecommendServicePanel::LAYOUT);
        return;
    }
    const auto& continuePanel = scene.getContinuePanel();
    if (continuePanel && continuePanel->visible() && !continuePanel->isProcessing()) {
        if (tapIfReachable("btnNo", "spriteContinue") || tapIfReachable("btnNo2", "spriteContinue")) return;
    }
    if (scene.getPlayState() == States::STATE_PLAYING && scene.getSimulator() &&
        scene.getSimulator()->isCraneControlable()) {
        tapIfReachable("btnStart", "CraneGameUI", false);
        return;
    }
    // A picker or a dialog of the scene may stand over the panel.
    if (!tapIfReachable("btnClose")) app.pressBack();
}

bool Player::reachPrizeList(double limitMillis) {
    for (double waited = 0; waited <= limitMillis; waited += LOOK_FRAMES * Harness::FRAME_MILLIS) {
        if (prizeListTakesInput()) return true;
        for (int i = 0; i < LOOK_FRAMES; ++i) app.frame();
        // A message box first, also during a switch that waits for it: its Yes retries, goes on or closes it.
        if (const auto box = topmost(app, "messageDialog"); box && box->stage() && box->scaleX() == 1) {
            if (tapIfReachable("btnYes", "messageDialog") || tapIfReachable("btnNo", "messageDialog"))
                continue;
        }
        if (Engine::isSwitching()) continue;
        // The pages of a guide turn on a full-screen key; panels and pages close on their own button.
        if (tapIfReachable("btnNext") || tapIfReachable("btnClose")) continue;
        const auto scene = Engine::getScene();
        if (as<TitleScene>(scene)) {
            stepOnTitle();
        } else if (crane()) {
            stepInCrane();
        } else if (const auto list = as<PrizeListScene>(scene); list && list->processNow()) {
            // A notice that closes on a touch anywhere.
            if (!tapIfReachable("btnClose")) {
                const auto& stage = *app.display().stage();
                const Point middle{stage.stageWidth() / 2, stage.stageHeight() / 2};
                app.drag(middle, middle, 1);
            }
        } else {
            app.pressBack();
        }
    }
    return prizeListTakesInput();
}

std::int64_t Player::playOneCredit() {
    const auto tiles = as<List>(app.find("listService"));
    Ref<ServiceListItemRenderer> tile;
    EXPECT_TRUE(app.waitUntil(
        [&] {
            for (const auto& renderer : tiles->activeRenderers())
                if (auto shown = as<ServiceListItemRenderer>(renderer);
                    shown && shown->getZ2dServiceId() && reachable(app, *shown->button()))
                    return (tile = shown) != nullptr;
            return false;
        },
        "a tile within reach"));
    if (!tile) return 0;
    const auto centre = tile->button()->boundsIn(nullptr).center();
    app.drag(centre, centre, 1);

    const auto waitForQuestion = [&](std::string_view what) {
        return app.waitUntil(
            [&] {
                const auto* scene = crane();
                return scene && scene->getContinuePanel() && scene->getContinuePanel()->visible() &&
                       !scene->getContinuePanel()->isProcessing();
            },
            what, 120000);
    };
    if (!waitForQuestion("the question before the first credit")) return 0;
    const auto accountId = UserDataWrapper::getZubrix_Uid();
    const auto play = server.state().runningPlay(accountId);
    EXPECT_TRUE(play) << "the server holds the play";
    if (!play) return 0;
    const auto answer = [&](const char* button, const char* other, std::string_view what) {
        return app.waitUntil(
            [&] {
                return tapIfReachable(button, "spriteContinue") || tapIfReachable(other, "spriteContinue");
            },
            what);
    };
    if (!answer("btnYes", "btnYes2", "the first credit's Yes")) return 0;
    if (!app.waitUntil(
            [&] {
                return crane() && crane()->getPlayState() == States::STATE_PLAYING &&
                       crane()->getSimulator()->isCraneControlable();
            },
            "the crane's controls"))
        return 0;
    // The claw moves before it may drop.
    if (const auto right = app.find("btnRight")) {
        const auto centre = right->boundsIn(nullptr).center();
        app.drag(centre, centre, 20);
    }
    // The crane's controls lie under the layer that takes the steering touches, which hands them on.
    if (!app.waitUntil([&] { return tapIfReachable("btnStart", "CraneGameUI", false); }, "the start button"))
        return 0;
    if (!waitForQuestion("the question after the credit")) return 0;
    if (!answer("btnNo", "btnNo2", "the No after the credit")) return 0;
    EXPECT_TRUE(app.waitUntil(
        [&] {
            const auto panel = app.find(RecommendServicePanel::LAYOUT);
            return panel && panel->scaleX() == 1 && tapIfReachable("btnYes", RecommendServicePanel::LAYOUT);
        },
        "the end-of-game dialog"));
    // The list may greet the player with its notices again.
    EXPECT_TRUE(reachPrizeList(60000)) << "the prize list after the play: " << describe();
    return play->id;
}

std::string Player::describe() const {
    const auto scene = Engine::getScene();
    std::string text = fmt::format("scene {}", scene ? typeNameOf(*scene) : "none");
    if (const auto title = as<TitleScene>(scene)) {
        text += title->isStartButtonShown() ? ", the start button shows" : ", no start button";
        if (const auto start = app.find("btnStart"); start && title->isStartButtonShown()) {
            const auto hit = app.display().stage()->hitTest(start->boundsIn(nullptr).center());
            text += " under " + (hit ? "'" + hit->name() + "' " + typeNameOf(*hit) : std::string("nothing"));
        }
    }
    if (const auto* game = crane()) text += fmt::format(" in play state {}", game->getPlayState());
    if (const auto list = as<PrizeListScene>(scene)) text += list->processNow() ? " (locked)" : "";
    const auto root = app.find("messageDialog");
    if (root) text += ", a message box";
    if (Engine::isSwitching()) text += ", switching";
    if (Engine::isLoadingDisplaying()) text += ", loading";
    if (const auto* stage = app.display().stage().get()) {
        text += "; on the stage:";
        for (int i = 0; i < stage->numChildren(); ++i) {
            const auto engine = as<DisplayObjectContainer>(stage->childAt(i));
            if (!engine) continue;
            for (int j = 0; j < engine->numChildren(); ++j) text += " " + engine->childAt(j)->name();
        }
    }
    return text;
}

}  // namespace zubrix
