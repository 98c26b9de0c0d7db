#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/DataStorage.h"
#include "devserver/Fault.h"
#include "devserver/Script.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/Bitmap.h"
#include "title/TitleFixture.h"

namespace zubrix {
namespace {

// The title scene as the player meets it against the development server: the start button after a failed
// connection, the account dialog with a typed name, its country list and a refused length, and the
// country guide that the server asks for, in each language.
class TitleScreens : public TitleFixture, public testing::WithParamInterface<std::string_view> {
protected:
    // Lets the dialogs finish their entrances before the picture.
    void settle() {
        for (int frame = 0; frame < 40; ++frame) app->frame();
    }
    void save(std::string_view language, const std::string& name) {
        settle();
        Shots::save(*app, language, name);
    }
};

TEST_P(TitleScreens, Shots) {
    const auto language = GetParam();
    devserver::Fault down;
    down.servlet = "entrance";
    down.httpStatus = 503;
    down.times = 4;
    server->script().add(down);
    start(std::string(language));
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the connection message"));
    tap("btnNo");
    ASSERT_TRUE(app->waitUntil(
        [&] { return title() && title()->isStartButtonShown() && app->find("imgTitleLogo")->isVisible(); },
        "the start button and the logo"));
    save(language, "title-scene-start");

    // The developer controls, and the question of a fresh account above them.
    title()->showDeveloperControls();
    save(language, "title-scene-developer-controls");
    TitleScene::procNewAccount();
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the fresh account's question"));
    save(language, "title-scene-developer");
    tap("btnNo");
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the question to close"));
    title()->procNoDebug();

    tap("btnStart");
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    type("inputName", "Mochi");
    save(language, "title-scene-create");

    tap("btnCountry");
    ASSERT_TRUE(app->waitUntil([&] { return rowNames().size() == 3; }, "the country rows"));
    save(language, "title-scene-country-list");
    // The server names the countries in the player's language.
    tapRow(language == "ja" ? "アメリカ合衆国" : language == "en" ? "United States" : "美國");
    ASSERT_TRUE(app->waitUntil([&] { return !app->find("CountrySelectDialog"); }, "the list to close"));

    as<TextInput>(app->find("inputName"))->setText("M");
    tap("btnLogin");
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the length message"));
    save(language, "title-scene-name-length");

    server->state().createAccount(*DataStorage::getUiid(), "Mochi", 0);
    start(std::string(language));
    ASSERT_TRUE(app->waitUntil([&] { return app->find("CountrySelectGuideDialog") && app->find("btnOk"); },
                               "the country guide"));
    save(language, "title-scene-country-guide");
    app.reset();
    std::filesystem::remove_all(root / "data");
    std::filesystem::create_directories(root / "data");
}

ZUBRIX_SHOTS_IN_EACH_LANGUAGE(TitleScreens);

}  // namespace
}  // namespace zubrix
