#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/RequestLog.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "platform/controls/List.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Input.h"
#include "scene/title/TitleScene.h"
#include "support/Harness.h"
#include "support/ServerClock.h"
#include "support/TestServer.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/CountrySelectItemRenderer.h"
#include "ui/SceneRoutes.h"

namespace zubrix {

// Stands for the prize list: ready as soon as it is asked.
struct PrizeListStandIn : Sprite, IScene {
    void setupProgress(Progress onProgress) override { onProgress(1); }
    Kind sceneKind() const override { return Kind::PrizeList; }
};

// The real app against the development server, both in this process; the server serves only the setting
// files unless a journey asks for all. The app keeps its stores in the server's folder, so that a second
// start is the same device.
class TitleFixture : public testing::Test, protected TestServer {
protected:
    explicit TitleFixture(Serves files = Serves::SETTINGS) : TestServer(files) {}

    void TearDown() override { app.reset(); }

    // Starts the app; unless `realPrizeList`, the prize list's route records that it was taken and leads to
    // a stand-in.
    void start(std::string lang = "en", bool realPrizeList = false) {
        app.reset();
        Options options = baseOptions;
        options.lang = std::move(lang);
        app = std::make_unique<Harness>(pointAt(options), true);
        keepServerInStep(*app, server->script());
        prizeLists = 0;
        // Most journeys here end at the prize list; those of a first run put the slides back.
        firstRun = std::exchange(SceneRoutes::get().firstRun, nullptr);
        if (realPrizeList) return;
        SceneRoutes::get().prizeList = [this](std::int32_t) {
            ++prizeLists;
            onPrizeList();
            return Ref<DisplayObject>(make<PrizeListStandIn>());
        };
    }
    virtual void onPrizeList() {}

    Ref<TitleScene> title() const { return as<TitleScene>(Engine::getScene()); }
    bool onPrizeListScene() const { return as<PrizeListStandIn>(Engine::getScene()) != nullptr; }

    // The account creation dialog, once it has its layout on screen.
    bool dialogShown(std::string_view layout = "UserCreateDialogWithCountry") const {
        const auto dialog = app->find(layout);
        return dialog && dialog->stage() && app->find("inputName");
    }

    // Waits until a finger could reach the object and it has stopped moving, as a player waits for a
    // dialog to settle, then taps it.
    void tap(std::string_view name) {
        std::optional<Point> last;
        const auto settled = [&] {
            const auto target = app->find(name);
            if (!target || !target->stage()) return false;
            const auto centre = target->boundsIn(nullptr).center();
            const bool still = last && last->x == centre.x && last->y == centre.y;
            last = centre;
            const auto hit = app->display().stage()->hitTest(centre);
            for (auto* object = hit.get(); object; object = object->parent())
                if (object == target.get()) return still;
            return false;
        };
        if (app->waitUntil(settled, std::string(name) + " to settle within reach")) app->tap(name);
    }

    void type(std::string_view input, const std::string& text) {
        tap(input);
        Input::send(TextEvent{text});
        app->frame();
    }

    // The text of the message box on top, or "" when none shows.
    std::string message() const {
        const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field && box->stage() ? field->text() : std::string();
    }

    // The names of the country list's rows, top to bottom.
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (const auto& row : rows()) names.push_back(nameOf(*row));
        return names;
    }

    void tapRow(const std::string& country) {
        for (const auto& row : rows()) {
            if (nameOf(*row) != country) continue;
            row->button()->setName("rowToTap");
            return tap("rowToTap");
        }
        ADD_FAILURE() << "no row shows " << country;
    }

    // Session requests that the server has answered so far.
    int sessionRequests() const {
        int count = 0;
        for (const auto& entry : server->log().entries()) count += entry.servlet == "main";
        return count;
    }

    std::vector<Ref<CountrySelectItemRenderer>> rows() const {
        std::vector<Ref<CountrySelectItemRenderer>> found;
        if (const auto list = as<List>(app->find("list")))
            for (const auto& renderer : list->activeRenderers())
                if (auto row = as<CountrySelectItemRenderer>(renderer); row && row->button())
                    found.push_back(row);
        return found;
    }
    static std::string nameOf(const CountrySelectItemRenderer& row) {
        const auto name = as<ColorTextField>(DisplayUtil::find(*row.button(), "txtName"));
        return name ? name->text() : std::string();
    }

    // What start() begins from, before the language.
    Options baseOptions;
    std::unique_ptr<Harness> app;
    int prizeLists = 0;
    // The first-run slides' route, which start() takes away.
    std::function<Ref<DisplayObject>()> firstRun;
};

}  // namespace zubrix
