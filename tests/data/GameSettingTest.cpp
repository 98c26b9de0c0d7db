/*
 * Checks the lookups on an installed setting file, the rules for decoding one, and the purge of
 * cached resources that an upgrade sets off. The fixture sends a small file through its published
 * byte form and installs the result, and tests that need other content install a changed file over
 * it. GameSetting holds the installed file as static state, so each fixture test starts by
 * installing its own. The purge tests add a temporary data folder and compare which cached files
 * survive an upgrade from one revision table to another.
 */
#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/DecodeError.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/def/GameDef.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/TemporaryFolder.h"

namespace zubrix {
namespace {

// Builds a new object on every call, so a test may change its copy without affecting an installed
// one. The values under others differ in kind (whole number, text, fraction) because the integer
// and text lookups treat the kinds differently.
Ref<GameDef> settingFile() {
    auto file = std::make_shared<GameDef>();
    file->version = 12;
    file->dict = std::make_shared<DictDef>();
    file->dict->uitext = {{"common.close", "Close"}, {"empty", ""}, {"%menu.btn.mission", "Missions"}};
    file->dict->others = {{"show.stock.border", WireValue(5)},
                          {"digits", WireValue("42")},
                          {"whole", WireValue(7.0)},
                          {"half", WireValue(7.5)},
                          {"service.obj.scale", WireValue("0.75")}};
    return file;
}

// The form in which the server publishes a setting file.
Bytes published(const Ref<GameDef>& file) {
    Bytes bytes;
    CompatibleDataIO::write(bytes, WireValue(file), -1, WireSide::Server);
    return bytes;
}

struct GameSettingTest : testing::Test {
    void SetUp() override {
        setTraceSink([](std::string_view) {});
        // Going through bytes instead of installing the object directly means the lookups see the
        // values as they come out of the decoder.
        GameSetting::install(GameSetting::decode(published(settingFile())));
    }
    void TearDown() override { resetServices(); }
};

// The order is stored text, then the caller's default, then "?" plus the key. A stored empty text
// counts as found, so "empty" with default "x" gives "". An empty default also differs from none:
// "missing.key" gives "" with the first and "?missing.key" with the second.
TEST_F(GameSettingTest, TextsFallBackToTheDefaultThenToTheMarkedKey) {
    const struct {
        const char* key;
        std::optional<std::string> fallback;
        const char* text;
    } cases[] = {
        {"common.close", std::nullopt, "Close"},         {"common.close", "x", "Close"},
        {"%menu.btn.mission", std::nullopt, "Missions"}, {"empty", "x", ""},
        {"missing.key", std::nullopt, "?missing.key"},   {"missing.key", "", ""},
        {"missing.key", "fallback", "fallback"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameSetting::getUIText(c.key, c.fallback), c.text) << c.key;

    EXPECT_EQ(GameSetting::getOtherText("service.obj.scale"), "0.75");
    // This value is stored as the number 5, and the text lookup renders it instead of treating it
    // as missing.
    EXPECT_EQ(GameSetting::getOtherText("show.stock.border"), "5");
    EXPECT_EQ(GameSetting::getOtherText("url.rule"), "?url.rule");
    EXPECT_EQ(GameSetting::getOtherText("oversea.cut.categories", ""), "");
}

// A number must have no fraction to be used: 7.0 gives 7, but 7.5 gives the fallback -1. The text
// "42" is not parsed, so "digits" gives its fallback 9. An absent key hands back the fallback
// unchanged, even at the largest 32-bit value.
TEST_F(GameSettingTest, IntegerSettingsMustBeStoredAsNumbers) {
    const struct {
        const char* key;
        std::int32_t fallback;
        std::int32_t value;
    } cases[] = {
        {"show.stock.border", 0, 5},
        {"whole", 0, 7},
        {"half", -1, -1},
        {"digits", 9, 9},
        {"show.playing.num", 2147483647, 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(GameSetting::getOtherInt(c.key, c.fallback), c.value) << c.key;
}

TEST_F(GameSettingTest, ListsAndPlainTextsAnswerTheirPlaceholders) {
    auto file = settingFile();
    file->dict->uitext["tabs"] = "one,two,,four";
    file->dict->textplain = {{"plain", WireValue("text")}, {"number", WireValue(3)}};
    file->dict->guide = std::vector<std::string>{"first", "second"};
    file->dict->voice = {{"hello", WireValue(WireValue::List{WireValue("v1")})}, {"bad", WireValue(1)}};
    file->dict->hintNum = 6;
    // Installed without a trip through bytes, so the lookups below work on the values exactly as
    // built here.
    GameSetting::install(file);

    // Splitting keeps empty pieces: "one,two,,four" has four, and index 2 is "". An index outside
    // 0 to 3 gives no value, while a missing key gives the marked key whatever the index.
    EXPECT_EQ(GameSetting::getUITextArray("tabs", 1), "two");
    EXPECT_EQ(GameSetting::getUITextArray("tabs", 2), "");
    EXPECT_EQ(GameSetting::getUITextArray("tabs", 4), std::nullopt);
    EXPECT_EQ(GameSetting::getUITextArray("tabs", -1), std::nullopt);
    EXPECT_EQ(GameSetting::getUITextArray("none", 0), "?none");
    EXPECT_EQ(GameSetting::getTextPlain("plain"), "text");
    // The plain lookup falls back to the bare key without the "?" mark, both for a value that
    // isn't text and for an absent key.
    EXPECT_EQ(GameSetting::getTextPlain("number"), "number");
    EXPECT_EQ(GameSetting::getTextPlain("absent"), "absent");
    EXPECT_EQ(GameSetting::getGuide(1), "second");
    // Past the end of a list the placeholder is "?" plus the index. No notices were set, so index
    // 0 is already past their end.
    EXPECT_EQ(GameSetting::getGuide(2), "?2");
    EXPECT_EQ(GameSetting::getNotice(0), "?0");
    EXPECT_EQ(GameSetting::getHintNum(), 6);
    EXPECT_EQ(GameSetting::getUIVoice("hello").size(), 1u);
    // A voice entry that isn't a list reads as null, just like an absent one, so callers have a
    // single case to handle.
    EXPECT_TRUE(GameSetting::getUIVoice("bad").isNull());
    EXPECT_TRUE(GameSetting::getUIVoice("absent").isNull());
}

TEST_F(GameSettingTest, LanguagesComeFromTheSettingElseTheBaseLanguage) {
    EXPECT_EQ(GameSetting::getLangs(), std::vector<std::string>{"ja"});
    auto file = settingFile();
    // The languages are one comma-separated text under others. The base fixture has no such key,
    // which is why the first check gets only "ja".
    file->dict->others["langs"] = WireValue("ja,en,tw");
    GameSetting::install(file);
    EXPECT_EQ(GameSetting::getLangs(), (std::vector<std::string>{"ja", "en", "tw"}));
}

TEST_F(GameSettingTest, OnlyAWholeRootWithItsDictionariesIsAFile) {
    Bytes bytes = published(settingFile());
    // Bytes after a complete root are ignored, so these three extra ones don't spoil the file.
    bytes.insert(bytes.end(), {0xFF, 0x01, 0x02});
    EXPECT_EQ(GameSetting::decode(bytes)->version, 12);

    auto noDict = settingFile();
    noDict->dict = nullptr;
    // Two kinds of failure are kept apart: bytes that decode to something other than a file with
    // its dictionaries raise ResponseMismatchError, while a form cut short by a single byte raises
    // DecodeError.
    EXPECT_THROW(GameSetting::decode(published(noDict)), ResponseMismatchError);
    EXPECT_THROW(GameSetting::decode(Bytes{0x00, 0x00}), ResponseMismatchError);
    const Bytes whole = published(settingFile());
    EXPECT_THROW(GameSetting::decode(ByteView(whole).first(whole.size() - 1)), DecodeError);

    // A broken download leaves the installed file.
    const auto installed = GameSetting::def();
    // upgrade() reports both kinds of failure as false instead of letting them escape. The
    // comparison below is on the reference, so the very same object must still be installed.
    EXPECT_FALSE(GameSetting::upgrade(ByteView(whole).first(10)));
    EXPECT_FALSE(GameSetting::upgrade(published(noDict)));
    EXPECT_EQ(GameSetting::def(), installed);
}

TEST_F(GameSettingTest, LooksUpDefinitionsByTheirKey) {
    auto file = settingFile();
    auto ticket = std::make_shared<TicketDef>();
    // The id differs from the map key 3 on purpose: the lookup goes by the key, so 3 finds this
    // ticket and 99 finds none.
    ticket->id = 99;
    file->ticketMap[3] = ticket;
    auto message = std::make_shared<AdminMessageDef>();
    message->btnKeys = {"common.close"};
    // The url comes from the first option of the form "urlKey#" plus a key. The unrelated option
    // is passed over, and "url.info" is then looked up under others to give the address.
    message->options = {"unrelated", "urlKey#url.info", "urlKey#url.rule"};
    file->adminMessageMap[8] = message;
    file->dict->others["url.info"] = WireValue("https://info.example/");
    GameSetting::install(GameSetting::decode(published(file)));

    EXPECT_EQ(GameSetting::getTicketDef(3)->id, 99);
    EXPECT_EQ(GameSetting::getTicketDef(99), nullptr);
    EXPECT_FALSE(GameSetting::getAdminMessageDef(9));
    const auto wrapper = GameSetting::getAdminMessageDef(8);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->getButtonText(0), "Close");
    // The message has one button key, so index 1 is past the end and gives no text rather than a
    // placeholder.
    EXPECT_EQ(wrapper->getButtonText(1), std::nullopt);
    EXPECT_EQ(wrapper->getUrl(), "https://info.example/");
}

// Each pair is a win number followed by the last play it covers. With 2, 3, 5, 10, plays up to 3
// give 2 and later ones give 5, even beyond 10. A lone byte makes no pair and gives 0, and an odd
// byte at the end is ignored. The bytes count as unsigned, so 200 stays 200.
TEST(GameSetting, TheRouletteTableIsReadInPairs) {
    const struct {
        Bytes table;
        std::vector<std::pair<std::int32_t, std::uint32_t>> plays;
    } cases[] = {
        {{2, 3, 5, 10}, {{0, 2}, {3, 2}, {4, 5}, {10, 5}, {11, 5}, {1000, 5}}},
        {{7}, {{0, 0}, {5, 0}}},
        {{200, 255}, {{0, 200}, {255, 200}, {256, 200}}},
        {{2, 3, 5, 10, 9}, {{11, 5}}},
    };
    for (const auto& c : cases) {
        CraneGameDef game;
        game.rouletteWinNumTable = c.table;
        for (const auto& [play, win] : c.plays)
            EXPECT_EQ(GameSetting::getRouletteWinNum(game, play), win) << play;
    }
    EXPECT_EQ(GameSetting::getRouletteWinNum(CraneGameDef(), 1), 0u);
}

TEST_F(GameSettingTest, OffersCampaignProductsOnlyWhenSomethingNamesThem) {
    auto file = settingFile();
    for (const auto& [id, campaign] : {std::pair{1, false}, {2, true}, {3, true}, {4, false}}) {
        auto item = std::make_shared<ChargeItemDef>();
        item->id = id;
        item->price = id * 100;
        item->isCampaign = campaign;
        file->chargeItemMap[id] = item;
    }
    GameSetting::install(file);
    const auto idsOf = [](const std::vector<ChargeItemDefWrapper>& items) {
        std::vector<std::pair<std::int32_t, std::int32_t>> ids;
        for (const auto& item : items) ids.emplace_back(item.id(), item.campaignId());
        return ids;
    };
    using Ids = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Without arguments nothing names the campaign products 2 and 3, so they are left out.
    EXPECT_EQ(idsOf(GameSetting::getChargeItems()), (Ids{{1, 0}, {4, 0}}));

    // Being a key in the first-charge map is enough to offer product 2, even with a null value,
    // and its campaign id stays 0. Product 3 is listed by campaign 70 and carries that id.
    const std::map<std::int32_t, Ref<FirstChargeDataInApp>> firstCharge{{2, nullptr}};
    const std::map<std::int32_t, std::vector<std::int32_t>> campaigns{{70, {3}}};
    EXPECT_EQ(idsOf(GameSetting::getChargeItems(&firstCharge, &campaigns)),
              (Ids{{1, 0}, {2, 0}, {3, 70}, {4, 0}}));
    EXPECT_EQ(GameSetting::getChargeItems()[1].price(), "400");
}

struct PurgeTest : GameSettingTest {
    TemporaryFolder folder;
    std::string cache;

    void SetUp() override {
        GameSettingTest::SetUp();
        // The data folder has to be set before Folders::cache() is read, or the path built below
        // would not lie in the temporary folder.
        Folders::setDataFolder(folder.path());
        cache = Folders::cache() + "/zubrix_s/";
    }

    // Each revision names one layout file after its own number, so the files that vanish show
    // which revisions were applied.
    static Ref<GameDef> withRevisions(std::initializer_list<std::int32_t> revisions) {
        auto file = settingFile();
        file->dict->others["langs"] = WireValue("ja,en,tw");
        for (const std::int32_t revision : revisions) {
            auto def = std::make_shared<RefreshCacheDef>();
            def->id = revision;
            def->json = {"layout" + std::to_string(revision)};
            file->refreshCacheTable[revision] = def;
        }
        return file;
    }

    // The content doesn't matter, because has() looks only at whether the file exists.
    void put(const std::string& path) { Files::write(cache + path, toBytes("cached")); }
    bool has(const std::string& path) const { return Files::isFile(cache + path); }
};

// With 5 installed and 3, 6, 7 offered, only 6 and 7 are new, so layout3 stays. An offer of 8 and
// 9 doesn't reach back to 5, so the whole folder goes, as it does when no revision was installed.
// An offer of 2 and 5 has nothing above 5 and purges nothing.
TEST_F(PurgeTest, PurgesTheRevisionsAboveTheInstalledOnesOrTheWholeFolder) {
    const struct {
        std::initializer_list<std::int32_t> installed, next;
        std::vector<std::int32_t> purged;
        bool wholeFolder;
    } cases[] = {
        {{5}, {3, 6, 7}, {6, 7}, false},
        {{5}, {8, 9}, {}, true},
        {{5}, {2, 5}, {}, false},
        {{}, {1, 2}, {}, true},
    };
    for (const auto& c : cases) {
        // The files are written again for every case, since the case before may have emptied the
        // folder.
        for (const int revision : {1, 2, 3, 5, 6, 7, 8, 9})
            put("rsrc/json/layout" + std::to_string(revision) + ".json");
        // No revision names this file, so it disappears only when the whole folder is purged.
        put("rsrc/png/keep.png");
        GameSetting::install(withRevisions(c.installed));
        ASSERT_TRUE(GameSetting::upgrade(published(withRevisions(c.next))));
        EXPECT_EQ(has("rsrc/png/keep.png"), !c.wholeFolder);
        for (const int revision : {3, 6, 7}) {
            const bool purged = std::find(c.purged.begin(), c.purged.end(), revision) != c.purged.end();
            EXPECT_EQ(has("rsrc/json/layout" + std::to_string(revision) + ".json"), !purged && !c.wholeFolder)
                << revision;
        }
    }
}

TEST_F(PurgeTest, AtlasesGoInEveryLanguageAndARefusedNameEmptiesTheFolder) {
    const std::vector<std::string> atlasFiles = {"rsrc/atlas/a.png",    "rsrc/atlas/a.xml",
                                                 "rsrc_en/atlas/a.png", "rsrc_en/atlas/a.xml",
                                                 "rsrc_tw/atlas/a.png", "rsrc_tw/atlas/a.xml"};
    for (const auto& path : atlasFiles) put(path);
    put("rsrc/png/keep.png");
    GameSetting::install(withRevisions({1}));
    // Revision 2 is the only new one. Its single atlas name must remove both the image and the
    // xml, in the base folder and in those of "en" and "tw", which withRevisions() lists under
    // "langs".
    auto next = withRevisions({1, 2});
    next->refreshCacheTable[2]->atlas = {"a"};
    ASSERT_TRUE(GameSetting::upgrade(published(next)));
    for (const auto& path : atlasFiles) EXPECT_FALSE(has(path)) << path;
    EXPECT_TRUE(has("rsrc/png/keep.png"));

    Files::write(folder / "outside.json", toBytes("mine"));
    auto hostile = withRevisions({1, 2, 3});
    // The name climbs out of the folder that holds the layouts. It must not be followed, so the
    // outside file survives, and the upgrade still succeeds but empties the cache folder,
    // including keep.png, which no revision names.
    hostile->refreshCacheTable[3]->json = {"../../../../outside"};
    ASSERT_TRUE(GameSetting::upgrade(published(hostile)));
    EXPECT_TRUE(Files::isFile(folder / "outside.json"));
    EXPECT_FALSE(has("rsrc/png/keep.png"));
}

}  // namespace
}  // namespace zubrix
