/*
 * Tests the ranking panel from its row builder and text formatters up to the whole panel, opened
 * over a prize list against the development server. The fixture gives the account one play worth
 * 300 before the list opens, and the expected ranks and pages follow from that score. Tests read
 * what is displayed through rows() and info(), and count the server's main requests to tell a
 * cached page from a fetched one. Answers arrive asynchronously, so a step that asks the server
 * waits for the connector to fall idle and then runs some frames before reading.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "data/GameSetting.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/RankingUserRecord.h"
#include "devserver/Fault.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "engine/PageButton.h"
#include "engine/PageManager.h"
#include "platform/controls/List.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/RankingPanel.h"
#include "scene/prizelist/RankingRecordListItemRenderer.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

Ref<RankingUserRecord> record(const char* name, std::int32_t points) {
    auto made = std::make_shared<RankingUserRecord>();
    made->name = name;
    made->point = points;
    return made;
}

TEST(RankingRows, TiesShareARankAndThePageStartsFromTheServersTopRank) {
    const std::vector<Ref<RankingUserRecord>> records = {record("a", 90), record("b", 80), record("c", 80),
                                                         record("d", 70), record("e", 70)};
    std::vector<int> ranks;
    // After the records come the page, the rank of its first row and the player's place, all
    // counted from zero; -1 is a place that no row can have.
    for (const auto& row : RankingPanel::rowsOf(records, 0, 0, -1)) ranks.push_back(row.rank);
    EXPECT_EQ(ranks, (std::vector<int>{0, 1, 1, 3, 3}));

    // The second page begins inside a tie that started on the first: the server says at place 3.
    ranks.clear();
    std::vector<bool> mine;
    // Page 1 starts at place 5, but its first row takes the server's rank 3. The next score begins
    // at place 6 and is shared, the one after at 5 + 3 = 8. The player's place 7 is 5 + 2, hence
    // the third row.
    for (const auto& row : RankingPanel::rowsOf(records, 1, 3, 7)) {
        ranks.push_back(row.rank);
        mine.push_back(row.mine);
    }
    EXPECT_EQ(ranks, (std::vector<int>{3, 6, 6, 8, 8}));
    EXPECT_EQ(mine, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(RankingPanel::rowsOf({}, 0, 0, 0).empty()) << "an empty page has no first record";
}

// The panel over the prize list, against the development server's rankings and rivals.
class RankingPanelTest : public testing::Test {
protected:
    // The language goes in while the app is being built, before SetUp opens the list, because the
    // expected texts depend on it.
    explicit RankingPanelTest(std::string language = "en") : app(inLanguage(std::move(language))) {}
    // Static, since it runs in the initializer list before any member exists.
    static Options inLanguage(std::string language) {
        Options options;
        options.lang = std::move(language);
        return options;
    }

    void SetUp() override {
        // 300 credits: the player ties with two rivals on the second page, and stands first of them.
        auto& state = app.server->state();
        const auto play = state.startPlay(app.account().id, 101, 2);
        // Must come before the list and the panel ask for rankings. It is also the account's only
        // play, which decides its place in the plays ranking.
        state.updatePlay(play, 2, 300);
        scene = HomeScreen::open(*app, 0);
    }

    void open() {
        panel = make<RankingPanel>(*scene, [this] { ++closes; });
        // Rows alone are not enough: a request still under way could change the page or upset a
        // later count of requests.
        ASSERT_TRUE(app->waitUntil(
            [this] { return rowsShown() && !HttpConnector::main().isResponseWaiting(); }, "the first page"));
        for (int frame = 0; frame < 40; ++frame) app->frame();
    }

    bool rowsShown() const {
        const auto list = as<List>(part("listRecord"));
        return list && list->stage() && !rows().empty();
    }

    // Copies of what a row displays, so a snapshot taken before a page turn keeps its old values.
    struct Shown {
        std::string rank;
        std::string name;
        std::string points;
        std::uint32_t color;
    };
    std::vector<Shown> rows() const {
        std::vector<Shown> shown;
        const auto list = as<List>(part("listRecord"));
        if (!list) return shown;
        // A copy of the list's renderers, sorted by index so that position in the result means
        // position on the page.
        auto renderers = list->activeRenderers();
        std::sort(renderers.begin(), renderers.end(),
                  [](const auto& a, const auto& b) { return a->index() < b->index(); });
        for (const auto& renderer : renderers) {
            // A missing field reads as empty text, so that the comparison fails instead of the
            // lookup crashing.
            const auto text = [&renderer](const char* name) {
                const auto field = as<ColorTextField>(DisplayUtil::find(*renderer, name));
                return field ? field->text() : std::string();
            };
            const auto bg = as<Image>(DisplayUtil::find(*renderer, "imgBG"));
            shown.push_back({text("txtRank"), text("txtName"), text("txtPoint"), bg ? bg->color() : 0});
        }
        return shown;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& row : rows()) list.push_back(row.name);
        return list;
    }
    // A part of the panel; the scene below has parts of the same names.
    Ref<DisplayObject> part(const char* name) const {
        // Null until the panel has a sprite, which lets the waits poll it while the panel is still
        // being set up.
        return panel && panel->displaySprite() ? DisplayUtil::find(*panel->displaySprite(), name) : nullptr;
    }
    std::string info() const { return as<ColorTextField>(part("txtInfo"))->text(); }
    // The log also holds the requests made while the list opened, so only the difference between
    // two counts tells anything.
    std::size_t requests() const {
        const auto entries = app.server->log().entries();
        return static_cast<std::size_t>(std::count_if(
            entries.begin(), entries.end(), [](const auto& entry) { return entry.servlet == "main"; }));
    }
    // Takes a page counted from zero and passes over hidden buttons; null means that no visible
    // button leads there.
    Ref<PageButton> pageButton(int page) const {
        const auto bar = as<PageManager>(part("pageManager"));
        for (const auto& button : bar->pageButtons())
            if (button->page() == page && button->isVisible()) return button;
        return nullptr;
    }
    Ref<DisplayObject> tabButton(int index) const {
        const auto list = as<List>(part("listRanking"));
        for (const auto& renderer : list->activeRenderers())
            if (renderer->index() == index) return DisplayUtil::find(*renderer, "btn");
        return nullptr;
    }
    // Call it after the action that sends the request: with nothing outstanding the wait ends at
    // once. The extra frames let the answer reach the rows.
    void waitForAnswer(std::string_view what) {
        ASSERT_TRUE(app->waitUntil([] { return !HttpConnector::main().isResponseWaiting(); }, what));
        for (int frame = 0; frame < 20; ++frame) app->frame();
    }

    // The first member is destroyed last, so the panel and the scene go while the app and its
    // server still stand.
    ServerApp app;
    Ref<PrizeListScene> scene;
    Ref<RankingPanel> panel;
    int closes = 0;
};

TEST_F(RankingPanelTest, RanksReadAsOrdinalsFromTheFourthOnWithTh) {
    // Ranks go in counted from zero, so 0 reads as 1st and 12 as 13th. The function is static, yet
    // needs the fixture's app for its language.
    const std::pair<int, const char*> texts[] = {{0, "1st"},   {1, "2nd"},   {2, "3rd"},   {3, "4th"},
                                                 {10, "11th"}, {12, "13th"}, {20, "21th"}, {22, "23th"}};
    for (const auto& [rank, text] : texts) EXPECT_EQ(RankingRecordListItemRenderer::rankText(rank), text);
}

TEST_F(RankingPanelTest, OnePointIsSingular) {
    const std::pair<int, const char*> texts[] = {{0, "0pts"}, {1, "1pt"}, {2, "2pts"}, {12345, "12,345pts"}};
    for (const auto& [points, text] : texts)
        EXPECT_EQ(RankingRecordListItemRenderer::pointText(points), text);
}

TEST_F(RankingPanelTest, PagesShowTheirRanksAndComeFromTheCacheOnceSeen) {
    open();
    ASSERT_EQ(panel->rankings().size(), 2u) << "the past ranking is not in force";
    // Pages count from zero: this is the second one.
    EXPECT_EQ(panel->currentPage(), 1) << "the server chose the player's page";
    EXPECT_EQ(info(), "Your Rank:9");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].rank, "5th") << "Poppy ties with the last of the first page";
    // Place 5 + 3 = 8 from zero, so ninth. The row after it is tenth in order but has the same
    // score, and reads 9th as well.
    EXPECT_EQ(shown[3].rank, "9th");
    EXPECT_EQ(shown[3].name, "Mochi");
    EXPECT_EQ(shown[3].points, "300pts");
    EXPECT_EQ(shown[4].rank, "9th");
    // With equal ranks, only the colour sets the player's row apart from the rival's.
    EXPECT_EQ(shown[3].color, RankingRecordListItemRenderer::MY_RECORD_COLOR);
    EXPECT_EQ(shown[4].color, RankingRecordListItemRenderer::RECORD_COLOR);

    app->tap(pageButton(0));
    waitForAnswer("the first page");
    EXPECT_EQ(names(), (std::vector<std::string>{"ハナ", "Kuma", "小美", "Ren", "ミケ"}));
    // The third row ties with the second and shares its rank.
    EXPECT_EQ(rows()[2].rank, "2nd");
    EXPECT_EQ(info(), "Your Rank:9") << "only a ranking's first page sets the rank line";

    // Both pages have been fetched by now, page 1 when the panel opened and page 0 by the tap, so
    // the count must stand still from here.
    const auto before = requests();
    app->tap(pageButton(1));
    for (int frame = 0; frame < 20; ++frame) app->frame();
    EXPECT_EQ(requests(), before) << "a page seen before comes from the cache";
    EXPECT_EQ(rows()[3].name, "Mochi");

    // The other tab forgets the pages at once, before its answer.
    app->tap(tabButton(0));
    for (int frame = 0; frame < 20; ++frame) app->frame();
    EXPECT_EQ(requests(), before) << "the tab already selected does nothing";
    // Called directly instead of tapped, so that the cache can be checked before another frame
    // runs or an answer comes.
    panel->selectTab(1);
    EXPECT_FALSE(panel->isPageCached(0));
    EXPECT_FALSE(panel->isPageCached(1));
    waitForAnswer("the plays ranking");
    EXPECT_EQ(info(), "Your Rank:13") << "one play: the last place";

    app->tap(part("btnClose"));
    ASSERT_TRUE(app->waitUntil([this] { return closes == 1 && !app->find("RankingPanel"); }, "the close"));
}

// The same fixture and starting score with the app in Japanese; only the expected words differ.
class RankingPanelInJapanese : public RankingPanelTest {
protected:
    RankingPanelInJapanese() : RankingPanelTest("ja") {}
};

// Every word of the panel, the rows' included, is the player's language.
TEST_F(RankingPanelInJapanese, SpeaksThePlayersLanguage) {
    open();
    EXPECT_EQ(info(), "あなたの順位：9位");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[3].rank, "9位");
    EXPECT_EQ(shown[3].points, "300pt");
    EXPECT_EQ(RankingRecordListItemRenderer::rankText(0), "1位");
    EXPECT_EQ(RankingRecordListItemRenderer::pointText(1), "1pt");
    EXPECT_EQ(as<ColorTextField>(part("txtClose"))->text(), "閉じる");

    // Eighty years on, the server holds the ranking to be over. The panel learns of it from its
    // next request, so the tap goes to page 0, which has not been seen and cannot come from the
    // cache.
    app.server->script().advanceClock(std::chrono::hours(24 * 365 * 80));
    app->tap(pageButton(0));
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the end of the ranking"));
    const auto said = as<ColorTextField>(DisplayUtil::find(*HomeScreen::message(*app), "txtInfo"));
    ASSERT_TRUE(said);
    EXPECT_EQ(said->text(), "このランキングは終わりました。");
}

TEST_F(RankingPanelTest, ARankingThatEndsReloadsTheList) {
    open();
    app.server->script().advanceClock(std::chrono::hours(24 * 365 * 80));
    app->tap(pageButton(0));
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the end of the ranking"));
    // The ended ranking is dropped from the two while the message is still up; the new list comes
    // after the message is closed.
    EXPECT_EQ(panel->rankings().size(), 1u);
    HomeScreen::closeMessage(*app);
    // The scene changes before the switch is finished, so all three conditions are needed to know
    // that the new list has taken over.
    ASSERT_TRUE(app->waitUntil(
        [this] {
            return Engine::getScene() != scene && !Engine::isSwitching() && !app->find("RankingPanel");
        },
        "a new prize list"));
}

// A code other than the end of the ranking is for developers only: no message, and no "No Record".
TEST_F(RankingPanelTest, AnErrorCodeIsOnlyTraced) {
    // The sink refers to this vector, so it is taken out again below before the vector goes out of
    // scope.
    std::vector<std::string> traced;
    setTraceSink([&traced](std::string_view line) { traced.emplace_back(line); });
    devserver::Fault fault;
    fault.servlet = "main";
    fault.answer = devserver::Fault::Answer::Replace;
    // The body stands in for the page: the plain response byte, then a bare integer -3 where the
    // records would be.
    fault.body = {static_cast<std::uint8_t>(VtvServletConstants::RESPONSE_PLAIN)};
    CompatibleDataIO::write(fault.body, WireValue(-3), CompatibleDataIO::ID_INT, WireSide::Server);
    app.server->script().add(fault);
    // Built by hand, because open() waits for rows and this answer brings none. The fault is
    // already in place, as the panel sends its first request on its own.
    panel = make<RankingPanel>(*scene, [this] { ++closes; });
    ASSERT_TRUE(
        app->waitUntil([this] { return part("txtInfo") && !HttpConnector::main().isResponseWaiting(); },
                       "the refused first page"));
    for (int frame = 0; frame < 20; ++frame) app->frame();
    setTraceSink({});
    EXPECT_NE(info(), GameSetting::getUIText(RankingPanel::NO_RECORD_KEY));
    EXPECT_FALSE(HomeScreen::message(*app));
    EXPECT_NE(std::find(traced.begin(), traced.end(), "ranking error code:-3"), traced.end());
}

// With no ranking in force by the server's clock the panel never shows; the scene takes input again.
TEST_F(RankingPanelTest, NoRankingInForceOnlySaysSo) {
    // Sets the clock back by 1e15 ms, over 31,000 years, to a time before any ranking began.
    Engine::setServerTimeOffsetMs(-1e15);
    // Goes through the scene instead of building a panel, since the scene's own lock is checked
    // below.
    scene->showRanking();
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the message"));
    EXPECT_FALSE(app->find("RankingPanel"));
    EXPECT_FALSE(scene->processNow());
    HomeScreen::closeMessage(*app);
}

}  // namespace
}  // namespace zubrix
