/*
 * Checks the packaged files against lists of the names that the crane game's code looks up,
 * without opening the game's scene. The first two tests read layouts, atlases, skeletons and
 * sounds straight from the package folder and compare names; the third installs each language's
 * setting file in turn and asks it for texts and icons. Nearly all checks are EXPECTs that print
 * the file and the name, so one run lists the lacking names together. When code starts to look up
 * a new name, the name has to be added to the lists here to be covered.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PackagedFiles.h"
#include "SheetParts.h"
#include "data/GameSetting.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/TicketDef.h"
#include "engine/TextureCollector.h"
#include "platform/core/Json.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"

namespace zubrix {
namespace {

// What the crane game scene, its panels and its dialogs find by name in their packaged layouts, atlases,
// models, sounds and texts. The asset compiler checks what a layout names; it cannot know what code looks up.

constexpr const char* LANGUAGE_ROOTS[] = {"rsrc", "rsrc_en", "rsrc_tw"};

// Each entry pairs a layout's path below the package folder, without its extension, with the names
// it must hold. The test goes one way: a layout may hold further names, and those are not
// reported.
TEST(CraneScreenAssets, LayoutsHoldTheElementsThatCodeFindsByName) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> layouts = {
        {"rsrc/json/CraneGameUI",
         {"spritePrizeList", "btnLeft",       "btnRight",     "btnStart",       "btnUseItem", "btnItem",
          "txtRestTime",     "txtMoney",      "txtPrice",     "spriteContinue", "imgWait",    "imgWait2",
          "spSkip",          "txtSkip",       "btnReturn",    "btnHelp",        "imgUseZC",   "imgPlayZC",
          "imgCoin",         "txtMoney_text", "txtPrice_text"}},
        {"rsrc/json/CraneContinuePanel",
         {"spriteInfo",   "txtRestTime", "txtInfo",          "txtHasMoney", "txtPrice", "btnConsumeDetail",
          "txtUseTicket", "btnTicket",   "imgTicket",        "txtTicket",   "btnYes",   "txtYes",
          "btnNo",        "txtNo",       "btnResetPos",      "txtResetPos", "btnYes2",  "txtYes2",
          "btnNo2",       "txtNo2",      "spAssistPriceZero"}},
        {"rsrc/json/CraneCountdownPanel",
         {"spriteUltraCountdown", "spriteUltraNow", "imgUltraPower", "imgCount", "imgRound", "quad4Num",
          "imgNext", "imgUnlock"}},
        {"rsrc/json/CraneStart", {"spineStart"}},
        {"rsrc/json/PrizeGet", {"spineGet", "imgPrizeNameBack", "txtPrizeName", "imgJewel_1", "imgJewel_2"}},
        {"rsrc/json/CraneItemSelectDialog",
         {"txtRestTime", "txtUseableNum", "icon", "txtName", "txtDesc", "list", "btnClose", "txtClose",
          "btnUse", "txtUse"}},
        {"rsrc/json/RecommendServicePanel",
         {"txtInfo", "btnYes", "txtYes", "btnNo", "txtNo", "btnClose", "txtClose", "txtRecommend",
          "txtRecommend2", "list"}},
        {"rsrc/json/PrizeListDialog",
         {"list", "list4Drag", "txtPrizePage", "btnBack", "txtBack", "btnLeft", "btnRight"}},
        {"rsrc/json/TutorialCraneGameLayout2", {"page1", "page2", "page3", "spineChara"}},
        {"embedded/json/CranePrizeListItem", {"btn", "imgGet"}},
        {"embedded/json/CraneItemListItem",
         {"quadFrame", "quadBG", "btn", "txtName", "icon", "quadSelect", "spriteUsed", "txtUsed"}},
        {"embedded/json/PrizeListItem",
         {"imgBack", "img", "txtName", "imgSoldout", "imgSoldoutCat", "imgUsed", "txtRest"}},
    };
    for (const auto& [layout, expected] : layouts) {
        // Gathered into a set, so a name that occurs several times in a layout counts once and its
        // place in the tree does not matter.
        std::set<std::string> names;
        collectNames(packaged(layout + ".json")["layout"], names);
        // Not fatal on purpose of the list: after a lacking name the loop goes on to the other
        // names and layouts.
        for (const auto& name : expected) EXPECT_TRUE(names.count(name)) << layout << " lacks " << name;
    }
    // The model children are loaded by code: a resource name in the layout would load them twice.
    for (const char* layout : {"CraneStart", "PrizeGet"}) {
        // Searched as plain text, so the word fails the test wherever it stands in the file, not
        // just on the model's own element.
        const auto text = Files::readText(Folders::package() + "/rsrc/json/" + layout + ".json");
        EXPECT_EQ(text.find("resourceName"), std::string::npos) << layout;
    }
    // The panel waits for the ends of its entrance and exit: both must be finite.
    const auto screen = packaged("rsrc/json/CraneGameUI.json");
    // Looks at the direct children of the layout's root; an element nested deeper is not visited
    // here.
    for (const auto& child : screen["layout"]["children"]) {
        // An element without a name reads as an empty string and is skipped like any other that is
        // not the panel.
        if (child["params"].value("name", "") != "spriteContinue") continue;
        std::set<std::string> tweens;
        for (const auto& tween : child["tweenData"]) {
            tweens.insert(tween["twname"].get<std::string>());
            // A tween that carries a repeat count fails, whatever the count is.
            EXPECT_FALSE(tween["properties"].contains("repeatCount")) << tween["twname"];
        }
        // Compares the whole set: a lacking tween fails, and so does a third name beside these
        // two. Two tweens that share a name count as one.
        EXPECT_EQ(tweens, (std::set<std::string>{"start", "end"}));
    }
}

// Language trees repeat the same file names under different roots, so one list of regions and
// animations serves for the three. Files that exist just once, such as the guide's skeleton, are
// read from "rsrc" alone.
TEST(CraneScreenAssets, EachLanguageHasTheAtlasAndModelsThatTheSceneLoads) {
    const std::vector<std::string> regions = {
        "btn_left", "btn_left_disable", "btn_right", "btn_right_disable", "btn_start",  "btn_start_disable",
        "btn_bomb", "btn_bomb_disable", "btn_item",  "btn_item_disable",  "imgPrizeGet"};
    for (const auto* root : LANGUAGE_ROOTS) {
        const auto atlas = Files::readText(Folders::package() + "/" + root + "/atlas/uiAtlas0.xml");
        // The search text includes both quotes, so a region must match in full. Without the
        // closing quote "uiAtlas0@btn_left" would also be found inside
        // "uiAtlas0@btn_left_disable", and a lacking enabled picture would go unnoticed.
        for (const auto& region : regions)
            EXPECT_NE(atlas.find("\"uiAtlas0@" + region + "\""), std::string::npos)
                << root << " lacks " << region;

        // The skeleton files are JSON with "animations" and "slots" keyed by name, so a test for
        // the key is enough to know that code can select the animation or the slot.
        const auto start = packaged(std::string(root) + "/spine/crane_game/crane_game-start_spine.json");
        EXPECT_TRUE(start["animations"].contains("animation")) << root;
        const auto get = packaged(std::string(root) + "/spine/crane_game/crane_game-prize_get_spine.json");
        for (const char* animation : {"animationA", "animationB_loop", "animationC"})
            EXPECT_TRUE(get["animations"].contains(animation)) << root << " lacks " << animation;
        // The slot whose picture is exchanged for the prize that was won; a translated skeleton
        // without it would have nowhere to put that picture.
        EXPECT_TRUE(get["slots"].contains("images/success_item")) << root;
    }
    const auto guide = packaged("rsrc/spine/crane_game/crane_game-guide_spine.json");
    for (const char* animation : {"game01_loop", "game04_loop"})
        EXPECT_TRUE(guide["animations"].contains(animation)) << animation;
    // What the game loads from the language's folder is there in each language, once it exists at all.
    const auto skeletonPath = [](const std::string& root, const std::string& name) {
        // The folder is the part of the name before the first dash: "crane_game-roulette_spine"
        // under "rsrc_en" gives "/rsrc_en/spine/crane_game/crane_game-roulette_spine.json". A name
        // without a dash is its own folder, because substr then takes the whole name.
        return Folders::package() + "/" + root + "/spine/" + name.substr(0, name.find('-')) + "/" + name +
               ".json";
    };
    // The collector's list mixes atlases and skeletons and does not say which is which. The file
    // found under "rsrc" decides what the other roots must have; a name may be both, and a name
    // that is neither there asks for nothing.
    for (const std::string name : TextureCollector::TRANSLATED_ATLASES) {
        const bool atlas = Files::isFile(Folders::package() + "/rsrc/atlas/" + name + ".xml");
        const bool skeleton = Files::isFile(skeletonPath("rsrc", name));
        for (const auto* root : LANGUAGE_ROOTS) {
            // The root "rsrc" is among the roots tested, where the check holds by construction;
            // what counts is the answer for the other two.
            if (atlas) {
                EXPECT_TRUE(Files::isFile(Folders::package() + "/" + root + "/atlas/" + name + ".xml"))
                    << root << " lacks " << name;
            }
            if (skeleton) {
                EXPECT_TRUE(Files::isFile(skeletonPath(root, name))) << root << " lacks " << name;
            }
        }
    }
    // Demanded outright, without first looking whether "rsrc" has them, so these two cannot drop
    // out of the test by being absent everywhere.
    for (const auto* root : LANGUAGE_ROOTS)
        for (const char* name : {"crane_game-roulette_spine", "crane_game-start_spine"})
            EXPECT_TRUE(Files::isFile(skeletonPath(root, name))) << root << " lacks " << name;

    // The entrance and the exit of the prize-won model end; the scene waits for both.
    const auto get = packaged("rsrc/spine/crane_game/crane_game-prize_get_spine.json");
    // Just the entrance and the exit need a length. The middle part, "animationB_loop", is tested
    // above for its presence alone.
    EXPECT_GT(get["animations"]["animationA"]["duration"].get<double>(), 0);
    EXPECT_GT(get["animations"]["animationC"]["duration"].get<double>(), 0);

    // Sounds are looked up in "rsrc" alone; the other language trees are not asked for them.
    for (const char* sound :
         {"se_002",      "se_003",          "se_004",       "se_005", "se_006",      "se_007",      "start",
          "armup",       "sloton",          "alarm",        "alarm2", "quiz_option", "btn_cancel2", "btn_ok2",
          "battle_heal", "roulette_normal", "roulette_win", "exp2",   "punch",       "slot1",       "slot8"})
        EXPECT_TRUE(Files::isFile(Folders::package() + "/rsrc/sound/" + sound + ".mp3")) << sound;
}

// A key that the setting file lacks shows as "?" and the key; the crane game's wording is looked up in code.
TEST(CraneScreenAssets, EveryLanguageWordsTheMessagesOfThePlay) {
    // One list for all the setting files. It proves that a text exists, not that its placeholders
    // fit the values that the code fills in.
    const std::vector<std::string> keys = {"charge.money",
                                           "discount.before.price",
                                           "discount.after.price",
                                           "discount.unlock.incrane",
                                           "fast.forward.num.3",
                                           "fast.forward.num.5",
                                           "game.before.timeover",
                                           "game.btn.back.prizelist",
                                           "game.btn.change.use.ticket",
                                           "game.btn.pos.fix",
                                           "game.btn.pos.reset",
                                           "game.btn.use.item",
                                           "game.confirm.free.ticket",
                                           "game.confirm.pos.fix",
                                           "game.continue",
                                           "game.continue.no",
                                           "game.continue.notenough.money",
                                           "game.continue.notenough.money2",
                                           "game.continue.price.zero",
                                           "game.continue.ticket.expired",
                                           "game.continue.type.extend",
                                           "game.continue.yes",
                                           "game.not.enough.money.init",
                                           "game.not.use.free.ticket",
                                           "game.one.get.finish",
                                           "game.rest.pos.fix",
                                           "game.start.money.notenouth",
                                           "game.ticket.nothing",
                                           "game.ticket.nouse",
                                           "game.ticket.nouse.desc",
                                           "game.ticket.nouse.icon",
                                           "game.ticket.nouse.name",
                                           "game.use.item.already",
                                           "game.use.item.disallow.by.ticket",
                                           "game.use.item.num",
                                           "game.use.item.rest.none",
                                           "game.use.item.time",
                                           "game.use.ticket",
                                           "game.use.ticket.time",
                                           "item.none",
                                           "maintenance.stop.continue",
                                           "maintenance.stop.continue.minute",
                                           "maintenance.stop.continue.soon",
                                           "play.all.get",
                                           "play.all.get.use.free.ticket",
                                           "play.continue.nocheck",
                                           "play.err.os.time.change",
                                           "play.err.receive.time.over",
                                           "play.err.receive.time.over.item",
                                           "play.filedownload.failed",
                                           "play.practice.finish",
                                           "play.practice.get.prize",
                                           "play.practice.get.prize.intutorial",
                                           "play.practice.get.prize.no",
                                           "play.practice.get.prize.yes",
                                           "play.practice.item",
                                           "play.resume",
                                           "play.resume.yesbtn",
                                           "play.time.over",
                                           "recommend.info",
                                           "recommend.info2",
                                           "ticket.none",
                                           "unit.1play.zp2",
                                           "unit.common",
                                           "unit.name.num",
                                           "unit.has.zp",
                                           "unit.zp",
                                           "common.yes",
                                           "common.no",
                                           "common.close",
                                           "common.cancel",
                                           "general.button.close"};
    // Not used by name below, but it stays alive until the test ends, and with it the surroundings
    // in which the settings are installed and read.
    Harness app;
    // Both atlases are read once, before the loop, since their paths do not depend on the
    // language. Note the different folders: "prizeList0" lies under "rsrc", "icon0" under
    // "assets".
    const auto prizeList0 = Files::readText(Folders::package() + "/rsrc/atlas/prizeList0.xml");
    const auto icon0 = Files::readText(Folders::package() + "/assets/atlas/icon0.xml");
    for (const auto* file : SETTING_FILES) {
        // Replaces the settings of the round before; the texts and definitions read below come
        // from this file until the next install.
        GameSetting::install(GameSetting::decode(Files::read(Folders::package() + "/rsrc/setting/" + file)));
        for (const auto& key : keys)
            EXPECT_FALSE(GameSetting::getUIText(key).starts_with("?")) << file << ": " << key;
        // Every ticket, and "no ticket", has its icon framed in "icon0" and bare in "prizeList0"; every item
        // its icon in "icon0".
        std::vector<std::string> tickets = {GameSetting::getUIText("game.ticket.nouse.icon")};
        // The definitions cover the real tickets. The icon for playing without one has no
        // definition and comes from a UI text, which is why the list starts with that text.
        for (const auto& [id, ticket] : GameSetting::def()->ticketMap) tickets.push_back(ticket->icon);
        for (const auto& icon : tickets) {
            // A ticket's icon is a bare name that gets a prefix for each atlas: "ticket_discount"
            // must be there as "prizeList0@icon_ticket_discount" and as
            // "icon0@item_ticket_discount".
            EXPECT_NE(prizeList0.find("\"prizeList0@icon_" + icon + "\""), std::string::npos) << icon;
            EXPECT_NE(icon0.find("\"icon0@item_" + icon + "\""), std::string::npos) << icon;
        }
        // Unlike a ticket's, an item's icon is already the full region name, so it is searched as
        // it stands, between its quotes.
        for (const auto& [id, item] : GameSetting::def()->craneItemMap)
            EXPECT_NE(icon0.find("\"" + item->icon + "\""), std::string::npos) << item->icon;
    }
}

}  // namespace
}  // namespace zubrix
