#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "crane/CraneGame2d.h"
#include "crane/CraneGame4Practice.h"
#include "engine/Engine.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/physics/Body.h"
#include "platform/runtime/Input.h"
#include "scene/tutorial/TutorialScene.h"
#include "support/Harness.h"
#include "support/HomeScreen.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

// A new player's first run by touch alone, from the title's account dialog through the slides to a prize
// won in the practice; and the touches of a player who waits for what moves to settle.
struct FirstRun {
    // Waits until a finger reaches the object, enabled and visible, and it has stopped moving; then taps it.
    static void tapWhenReachable(Harness& app, const std::function<Ref<DisplayObject>()>& find,
                                 std::string_view what) {
        std::optional<Point> last;
        Ref<DisplayObject> target;
        const auto reachable = [&] {
            target = find();
            if (!target || !target->stage() || !target->isVisible()) return false;
            const auto enabled = target->property("enabled");
            if (enabled && *enabled != PropertyValue(true)) return false;
            const auto centre = target->boundsIn(nullptr).center();
            const bool still = last && last->x == centre.x && last->y == centre.y;
            last = centre;
            const auto hit = app.display().stage()->hitTest(centre);
            for (auto* object = hit.get(); object; object = object->parent())
                if (object == target.get()) return still;
            return false;
        };
        ASSERT_TRUE(app.waitUntil(reachable, std::string(what) + " within reach"));
        app.tap(target);
    }
    static void tapWhenReachable(Harness& app, std::string_view name) {
        tapWhenReachable(
            app, [&] { return app.find(name); }, name);
    }

    static bool keysEnabled(Harness& app) {
        const auto right = app.find("btnRight");
        return right && std::get<bool>(*right->property("enabled"));
    }

    // Where the prize nearest the chute lies across the field.
    static double nearestPrizeX(const CraneGame2d& scene) {
        double nearest = std::numeric_limits<double>::max();
        for (const auto& object : scene.getSimulator()->getFieldObjects()) {
            const auto& body = object->getBody();
            if (object->kind() == FieldObject::Kind::Prize && body && body->world())
                nearest = std::min(nearest, body->position().x);
        }
        return nearest;
    }

    // Moves the crane over the prize nearest the chute and lowers it.
    static void aimAndDrop(Harness& app, CraneGame2d& scene) {
        ASSERT_TRUE(app.waitUntil([&] { return keysEnabled(app); }, "the crane's keys", 60000));
        const auto& simulator = scene.getSimulator();
        const double target = nearestPrizeX(scene);
        const auto crane = [&] { return simulator->getCraneObject()->getCranePos().x; };
        const auto right = app.find("btnRight")->boundsIn(nullptr).center();
        for (int i = 0; i < 200 && crane() < target - 4; ++i) app.drag(right, right, 2);
        tapWhenReachable(app, "btnStart");
    }

    // Credits of the practice until one wins; the practice is current and its guide is over.
    static void winPractice(Harness& app, CraneGame4Practice& practice) {
        bool won = false;
        for (int credit = 0; credit < 12 && !won; ++credit) {
            aimAndDrop(app, practice);
            ASSERT_TRUE(app.waitUntil(
                [&] {
                    won = practice.displayTouchPhase() == CraneGame2d::PHASE_TOUCH_PRIZE_GET;
                    return won || keysEnabled(app);
                },
                "the practice credit's end", 120000));
        }
        ASSERT_TRUE(won) << "no practice prize in twelve credits";
    }

    // The practice, once it is current and takes input.
    static Ref<CraneGame4Practice> waitForPractice(Harness& app) {
        Ref<CraneGame4Practice> practice;
        EXPECT_TRUE(app.waitUntil(
            [&] { return (practice = as<CraneGame4Practice>(Engine::getScene())) && !Engine::isSwitching(); },
            "the practice"));
        return practice;
    }

    // From the account dialog to the practice, current with its guide read: the name, then every slide.
    static Ref<CraneGame4Practice> reachPractice(Harness& app, const std::string& nickname) {
        EXPECT_TRUE(app.waitUntil([&] { return app.find("inputName") && app.find("inputName")->stage(); },
                                  "the account dialog"));
        tapWhenReachable(app, "inputName");
        Input::send(TextEvent{nickname});
        app.frame();
        tapWhenReachable(app, "btnLogin");

        Ref<TutorialScene> slides;
        if (!app.waitUntil([&] { return (slides = as<TutorialScene>(Engine::getScene())) != nullptr; },
                           "the slides"))
            return nullptr;
        for (unsigned page = 0; page < slides->pageCount(); ++page) {
            if (!app.waitUntil([&] { return slides->nextEnabled(); }, "Next")) return nullptr;
            app.tap("btnNext");
        }

        const auto practice = waitForPractice(app);
        if (!practice || !app.waitUntil([&] { return practice->guideShown(); }, "the practice guide"))
            return nullptr;
        while (practice->guideShown()) {
            app.tap("quad4DisplayTouch");
            app.frame(CraneGame4Practice::PAGE_LOCK_SECONDS * 1000 + 50);
        }
        return practice;
    }

    // The practice's prize, and the first run's message that leads to the prize list.
    static void leavePracticeWithThePrize(Harness& app) {
        app.tap("quad4DisplayTouch");
        ASSERT_TRUE(HomeScreen::messageShows(app, "the first run's message"));
        // The practice's own panel holds a key of the same name below the message.
        app.tap(DisplayUtil::find(*HomeScreen::message(app), "btnYes"));
    }
};

}  // namespace zubrix
