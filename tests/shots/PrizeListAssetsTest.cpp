/*
 * Checks packaged files against the names that the prize list's code looks up, so a renamed or
 * dropped element shows up as a failed test. Layouts are parsed and their whole tree is searched,
 * while the atlas is searched as plain text.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PackagedFiles.h"
#include "platform/core/Json.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

// The names that the prize list looks up in its packaged layouts and atlas; the asset compiler cannot know
// them.

TEST(PrizeListAssets, LayoutsHoldTheElementsThatCodeFindsByName) {
    // Paths are relative to the package folder and lack their ending; ".json" is added when the
    // file is read. A name added to the code's lookups belongs in this table too.
    const std::vector<std::pair<std::string, std::vector<std::string>>> layouts = {
        {"embedded/json/ServiceListItem",
         {"btnPrizeGroup", "img", "txtName", "txtPrice", "txtPlaying", "imgSoldout", "imgRest", "txtRest",
          "imgNew", "imgAssist", "imgAssist2", "txtAssist", "imgSale"}},
        {"embedded/json/CategoryListItem", {"btn", "imgNonSelected", "imgSale", "txtName"}},
        {"rsrc/json/ServiceList",
         {"quadBG",          "imgStar",      "spriteTop",        "btnChargeMini",    "txtMoney",
          "btnOpenSearch",   "listCategory", "imgCategorySideL", "imgCategorySideR", "listService",
          "txtBlank",        "spriteSearch", "inputSearch",      "btnSearch",        "btnClose",
          "btn4EndKeyboard", "spriteBottom", "imgUnderMenu",     "btnMenu",          "imgTick",
          "btnInfo",         "btnCart",      "txtCart",          "btnMission",       "imgPrize",
          "btnPractice",     "btnCharge",    "btnReload"}},
        {"rsrc/json/LeftMenu",
         {"btn4Touch",   "sprite",      "bg",          "txtNickname", "txtName",     "btnInfo",
          "txtInfo",     "btnInquiry",  "txtInquiry",  "btnTicket",   "txtTicket",   "btnItem",
          "txtItem",     "btnPractice", "txtPractice", "btnChargeZC", "txtChargeZC", "btnShipping",
          "txtShipping", "btnCheckZC",  "txtCheckZC",  "btnProtcol",  "txtProtcol",  "btnTakeover",
          "txtTakeover", "btnOption",   "txtOption",   "imgTick",     "btnInvite",   "txtInvite",
          "btnTitle",    "txtTitle",    "btnClose",    "txtClose"}},
        {"rsrc/json/Banner", {"list", "list4Drag"}},
        {"rsrc/json/BannerListItem", {"img"}},
    };
    for (const auto& [layout, expected] : layouts) {
        std::set<std::string> names;
        // The parsed file is a temporary, but it lives until this call ends, so the reference to
        // its "layout" stays valid throughout. The set drops repeated names: the test proves that
        // a name exists somewhere in the layout, not that it is unique or where it stands.
        collectNames(packaged(layout + ".json")["layout"], names);
        // EXPECT rather than ASSERT, so one run reports every missing name of every layout.
        for (const auto& name : expected) EXPECT_TRUE(names.count(name)) << layout << " lacks " << name;
    }
}

// A tile swaps its marks by these names at run time, not through a layout.
TEST(PrizeListAssets, TheAtlasHoldsTheMarksThatTilesAndTabsSwapIn) {
    const auto atlas = Files::readText(Folders::package() + "/rsrc/atlas/prizeList0.xml");
    // The quotes on both sides make the match exact: "prizeList0@img_assist" is not satisfied by
    // the entry for img_assistkettei.
    for (const auto* region : {"bg_SLI_img", "img_new", "img_assist", "img_assistkettei", "tab_category00"})
        EXPECT_NE(atlas.find(std::string("\"prizeList0@") + region + "\""), std::string::npos) << region;
}

}  // namespace
}  // namespace zubrix
