#include "Player.h"

#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Monkey.h"
#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CraneGame4Practice.h"
#include "crane/RecommendServicePanel.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/ZubrixConstants.h"
#include "devserver/DevServer.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "phys/CraneSimulator.h"
#include "platform/controls/List.h"
#include "platform/controls/ListItemRenderer.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "scene/prizelist/CategoryListItemRenderer.h"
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
// How long a player waits for the tiles of the prize list before looking for them elsewhere, and in all.
constexpr double TILE_PATIENCE_MILLIS = 5000;
constexpr double TILE_SEARCH_MILLIS = 60000;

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
        if (reachable(app, *target)) expectSeenWhereTouched(*target, centre);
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
    if (scene.isPracticeMode()) return stepInPractice(scene);
    // A picker or a dialog of the scene may stand over the panel.
    if (!tapIfReachable("btnClose")) app.pressBack();
}

void Player::stepInPractice(CraneGame2d& scene) {
    // Its own way back, whose question the message box's Yes answers.
    if (tapIfReachable("btnReturn")) return;
    // The guide's pages and the prize won close on a touch anywhere.
    if (scene.displayTouchPhase() != CraneGame2d::PHASE_TOUCH_NONE && tapIfReachable("quad4DisplayTouch"))
        return;
    // A first visit shows the way back after one credit, and the start wants a move first.
    if (scene.getSimulator() && scene.getSimulator()->isCraneControlable()) {
        if (tapIfReachable("btnStart", "CraneGameUI", false)) return;
        if (const auto right = app.find("btnRight")) {
            const auto centre = right->boundsIn(nullptr).center();
            app.drag(centre, centre, 20);
        }
        return;
    }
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

Ref<ServiceListItemRenderer> Player::tileInReach() const {
    const auto tiles = as<List>(app.find("listService"));
    if (!tiles) return nullptr;
    for (const auto& renderer : tiles->activeRenderers())
        if (auto shown = as<ServiceListItemRenderer>(renderer);
            shown && shown->getZ2dServiceId() && reachable(app, *shown->button()))
            return shown;
    return nullptr;
}

void Player::lookForTiles() {
    const auto list = as<PrizeListScene>(Engine::getScene());
    if (!list) return;
    // A search that finds nothing: its panel's close empties it; a closed panel opens first.
    if (const auto search = as<TextInput>(app.find("inputSearch")); search && !search->text().empty())
        if (tapIfReachable("btnCloseSearch") || tapIfReachable("btnOpenSearch")) return;
    if (list->getCurrentCategoryId() != ZubrixConstants::SERVICE_CATEGORY_ALL) {
        const auto tabs = as<List>(app.find("listCategory"));
        for (const auto& renderer : tabs ? tabs->activeRenderers() : std::vector<Ref<ListItemRenderer>>{}) {
            const auto tab = as<CategoryListItemRenderer>(renderer);
            if (!tab || tab->getCategoryId() != ZubrixConstants::SERVICE_CATEGORY_ALL || !tab->button() ||
                !reachable(app, *tab->button()))
                continue;
            const auto centre = tab->button()->boundsIn(nullptr).center();
            app.drag(centre, centre, 1);
            return;
        }
        // The All tab, the first, has scrolled out of sight: the tabs are dragged back.
        if (tabs && reachable(app, *tabs)) {
            const auto bounds = tabs->boundsIn(nullptr);
            const Point from{bounds.x + bounds.width / 4, bounds.center().y};
            app.drag(from, {bounds.x + bounds.width * 3 / 4, from.y}, 10);
            return;
        }
    }
    // The All tab that shows nothing had its services refused: the list asks again.
    tapIfReachable("btnReload");
}

std::int64_t Player::playOneCredit() {
    Ref<ServiceListItemRenderer> tile;
    // A person gives the tiles a moment to come in, then looks elsewhere for them.
    double sinceLastMove = 0;
    for (double waited = 0; !(tile = tileInReach()) && waited <= TILE_SEARCH_MILLIS;
         waited += LOOK_FRAMES * Harness::FRAME_MILLIS,
                sinceLastMove += LOOK_FRAMES * Harness::FRAME_MILLIS) {
        for (int i = 0; i < LOOK_FRAMES; ++i) app.frame();
        if (!prizeListTakesInput()) {
            // A reload, or a notice of the list, stands in the way.
            if (!reachPrizeList(60000)) break;
            sinceLastMove = 0;
        } else if (sinceLastMove >= TILE_PATIENCE_MILLIS) {
            lookForTiles();
            sinceLastMove = 0;
        }
    }
    EXPECT_TRUE(tile) << "no tile within reach: " << describe();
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
    if (const auto* game = crane()) {
        text += fmt::format(
            " in play state {} phase {}, touch phase {}{}", game->getPlayState(), game->getCheckPhase(),
            game->displayTouchPhase(),
            game->getSimulator() && game->getSimulator()->isCraneControlable() ? ", controllable" : "");
        if (const auto* practice = dynamic_cast<const CraneGame4Practice*>(game);
            practice && practice->guideShown())
            text += fmt::format(", guide page {}", practice->tutorialPageNum());
        for (const char* name : {"btnStart", "btnReturn", "btnRight", "quad4DisplayTouch"})
            if (const auto part = app.find(name)) {
                const auto enabled = part->property("enabled");
                text += fmt::format(", {}{}{}{}", name, part->isVisible() && part->stage() ? "" : " hidden",
                                    enabled && *enabled != PropertyValue(true) ? " disabled" : "",
                                    reachable(app, *part) ? " reachable" : "");
            }
        if (const auto& panel = game->getContinuePanel())
            text += fmt::format(", continue panel {}{}", panel->visible() ? "shown" : "hidden",
                                panel->isProcessing() ? " busy" : "");
    }
    if (const auto end = topmost(app, RecommendServicePanel::LAYOUT)) {
        text += fmt::format(", end dialog at scale {:.2f}", end->scaleX());
        for (const char* name : {"btnYes", "btnNo", "btnClose"})
            for (const auto& button : named(end, name))
                text += fmt::format(" {}{}{}", name, button->isVisible() ? "" : " hidden",
                                    reachable(app, *button) ? " reachable" : "");
    }
    if (const auto list = as<PrizeListScene>(scene)) {
        text += list->processNow() ? " (locked)" : "";
        text += fmt::format(", tab {} with {} services", list->getCurrentCategoryId(),
                            list->currentServices().size());
        if (const auto search = as<TextInput>(app.find("inputSearch")))
            text += ", search '" + search->text() + "'";
        if (const auto tiles = as<List>(app.find("listService")))
            for (const auto& renderer : tiles->activeRenderers())
                if (const auto tile = as<ServiceListItemRenderer>(renderer);
                    tile && tile->getZ2dServiceId()) {
                    const auto centre = tile->button()->boundsIn(nullptr).center();
                    const auto hit = app.display().stage()->hitTest(centre);
                    text +=
                        fmt::format("; tile {} at {:.0f},{:.0f} under {}", tile->getZ2dServiceId(), centre.x,
                                    centre.y, hit ? "'" + hit->name() + "' " + typeNameOf(*hit) : "nothing");
                }
    }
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
