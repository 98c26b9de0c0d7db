#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "Player.h"
#include "ServerGame.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "devserver/Script.h"
#include "platform/display/DisplayObjectContainer.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

class HostileStart : public ServerGame {
protected:
    // The text of the message box on top, or "" when none shows.
    std::string message() const {
        const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field && box->stage() ? field->text() : std::string();
    }
};

// Nothing listens at the server's address when the game starts: the title says so, and once the server
// is up the player's retry reaches the prize list.
TEST_F(HostileStart, AServerThatIsDownAtTheStartIsToldAndThenReached) {
    const auto address = server->address();
    server.reset();
    start(address.text());
    ASSERT_TRUE(app->waitUntil(
        [&] {
            return GameSetting::def() &&
                   message() == GameSetting::getUIText("message.connection.error.atlogin");
        },
        "the connection message", 180000));

    server = std::make_unique<devserver::DevServer>(config(address));
    server->start();
    keepServerInStep(*app, server->script());
    Player player(*app, *server);
    ASSERT_TRUE(player.reachPrizeList(120000)) << player.describe();
    expectBalancesAsServer();
}

// Every file of the data folder but the device's identifier turned to garbage between two runs: the local
// stores start afresh, the resource cache is fetched again, and the same account reaches the prize list.
// (A broken identifier store ends the boot on a message of its own.)
TEST_F(HostileStart, GarbageInTheCacheAndTheStoresIsLeftBehind) {
    start();
    Player first(*app, *server);
    ASSERT_TRUE(first.reachPrizeList(120000)) << first.describe();
    const auto uiid = DataStorage::getUiid();
    ASSERT_TRUE(uiid);
    app.reset();

    std::mt19937 random(7);
    int stores = 0, others = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir())) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with(DataStorage::UIID_STORE))
            continue;
        std::string garbage(std::max<std::uintmax_t>(entry.file_size(), 64), '\0');
        for (auto& byte : garbage) byte = static_cast<char>(random());
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << garbage;
        ++(entry.path().extension() == ".sqlite" ? stores : others);
    }
    ASSERT_GT(stores, 0) << "the first run left stores behind";
    ASSERT_GT(others, 3) << "the first run left downloads behind";

    // Each spoilt download is reported to the server once as a corrupt cache file, then fetched again;
    // any other failure stands.
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        start();
        Player again(*app, *server);
        EXPECT_TRUE(again.reachPrizeList(120000)) << again.describe();
        EXPECT_EQ(DataStorage::getUiid(), uiid);
        expectBalancesAsServer();
    }
    int corruptions = 0;
    for (int i = 0; i < failures.size(); ++i) {
        const std::string text = failures.GetTestPartResult(i).message();
        if (text.find("the app reported: cache file corruption") != std::string::npos)
            ++corruptions;
        else
            ADD_FAILURE() << text;
    }
    EXPECT_GT(corruptions, 0);
}

}  // namespace
}  // namespace zubrix
