#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Monkey.h"
#include "Player.h"
#include "ServerGame.h"
#include "devserver/Script.h"
#include "engine/Engine.h"
#include "platform/core/Trace.h"
#include "scene/title/TitleScene.h"

namespace zubrix {
namespace {

// ZUBRIX_MONKEY_SEEDS names the seeds to run: "7", "1,5,9" or "1-500"; by default a few fixed ones.
std::vector<std::uint32_t> seeds() {
    const char* named = std::getenv("ZUBRIX_MONKEY_SEEDS");
    if (!named || !*named) return {1, 2, 3};
    std::vector<std::uint32_t> found;
    std::string_view rest = named;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string part(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const auto dash = part.find('-');
        const auto first = static_cast<std::uint32_t>(std::stoul(part.substr(0, dash)));
        const auto last =
            dash == std::string::npos ? first : static_cast<std::uint32_t>(std::stoul(part.substr(dash + 1)));
        for (auto seed = first; seed <= last; ++seed) found.push_back(seed);
    }
    return found;
}

// ZUBRIX_MONKEY_MINUTES is the game time that each seed plays for; by default one minute, so that the fixed
// seeds stay short.
double virtualMinutes() {
    const char* minutes = std::getenv("ZUBRIX_MONKEY_MINUTES");
    return minutes && *minutes ? std::stod(minutes) : 1;
}

// Enough for a few credits of any service.
constexpr std::int64_t ENOUGH_COINS = 500;

class Monkey : public ServerGame, public testing::WithParamInterface<std::uint32_t> {
protected:
    // What the monkey did and what the app said last, for a run that ends badly.
    std::string story(const zubrix::Monkey& monkey) const {
        std::string text = "\nthe monkey's last acts:";
        for (const auto& line : monkey.recent()) text += "\n  " + line;
        if (!monkey.alarm().empty()) {
            text += "\nthe title lost its controls after:";
            for (const auto& line : monkey.alarm()) text += "\n  " + line;
        }
        text += "\nthe app's last traces:";
        for (const auto& line : traced) text += "\n  " + line;
        return text;
    }

    std::deque<std::string> traced;
};

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::ValuesIn(seeds()),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// Whatever the player and the network did, once the faults stop the player reaches the prize list and
// plays, the balances are the server's, and no request was charged twice.
TEST_P(Monkey, LeavesAGameThatStillPlays) {
    server->script().setNotices(true);
    start();
    setTraceSink([this](std::string_view line) {
        traced.emplace_back(line);
        if (traced.size() > 40) traced.pop_front();
    });
    zubrix::Monkey monkey(*app, server->script(), GetParam());
    // A title with nothing to touch and nothing under way.
    monkey.watch(
        [this] {
            const auto title = as<TitleScene>(Engine::getScene());
            return title && !title->isStartButtonShown() && !Engine::isSwitching() &&
                   !Engine::isLoadingDisplaying() && !app->find("messageDialog") &&
                   !app->find("UserCreateDialogWithCountry") && !app->find("UserCreateDialog");
        },
        60000);
    monkey.run(virtualMinutes() * 60000);

    server->script().clear();
    Player player(*app, *server);
    ASSERT_TRUE(player.reachPrizeList(120000)) << player.describe() << story(monkey);
    expectBalancesAsServer();
    expectNoRequestHandledTwice();

    // A monkey that spent everything gets coins, and the next start learns of them.
    const auto account = server->state().account(UserDataWrapper::getZubrix_Uid());
    ASSERT_TRUE(account);
    if (account->paidCoins + account->freeCoins < ENOUGH_COINS) {
        server->state().addFreeCoins(account->id, ENOUGH_COINS);
        start();
        Player again(*app, *server);
        ASSERT_TRUE(again.reachPrizeList(120000)) << again.describe();
    }
    Player last(*app, *server);
    const auto playId = last.playOneCredit();
    ASSERT_NE(playId, 0) << last.describe() << story(monkey);
    const auto play = server->state().play(playId);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->credits, 1);
    EXPECT_FALSE(play->running);
    expectBalancesAsServer();
    expectNoRequestHandledTwice();
}

}  // namespace
}  // namespace zubrix
