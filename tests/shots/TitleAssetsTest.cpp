/*
 * Checks the packaged title layouts for the element names that code looks up, and the title's
 * start text and logos for the values expected of them. The layouts are read as JSON and their
 * names gathered into sets, while the logo atlas is searched as plain text.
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

// The names that the title scene and its dialogs look up in their packaged layouts; the asset compiler
// cannot know them.

TEST(TitleAssets, LayoutsHoldTheElementsThatCodeFindsByName) {
    // Both account dialogs share these names. The one with a country row is checked for a copy of
    // the list with three more.
    const std::vector<std::string> create = {"btnLogin", "txtLogin",  "btnTakeover", "txtTakeover",
                                             "btnRule",  "inputName", "txtName",     "txtDesc"};
    std::vector<std::string> withCountry = create;
    withCountry.insert(withCountry.end(), {"titleCountry", "btnCountry", "txtCountry"});
    const std::vector<std::pair<std::string, std::vector<std::string>>> layouts = {
        {"TitleLayoutTest2", {"imgTitleLogo", "btnStart", "txtStart", "txtVersion"}},
        {"UserCreateDialog", create},
        {"UserCreateDialogWithCountry", withCountry},
        {"UserTakeoverDialog",
         {"imgBG", "txtTitle", "txtDesc", "txtMail", "inputMail", "txtPass", "inputPass", "btnFogetPassword",
          "txtForgetPassword", "btnYes", "txtYes", "btnClose", "txtClose"}},
        {"CountrySelectGuideDialog",
         {"txtDesc", "titleCountry", "btnCountry", "txtCountry", "btnOk", "txtOk"}},
        {"CountrySelectDialog", {"txtInfo", "list"}},
        {"CountrySelectItem", {"btn", "txtName"}},
    };
    for (const auto& [layout, expected] : layouts) {
        std::set<std::string> names;
        collectNames(packaged("rsrc/json/" + layout + ".json")["layout"], names);
        for (const auto& name : expected) EXPECT_TRUE(names.count(name)) << layout << " lacks " << name;
    }
    // Without a country list the dialog has no country row at all.
    std::set<std::string> plain;
    collectNames(packaged("rsrc/json/UserCreateDialog.json")["layout"], plain);
    EXPECT_FALSE(plain.count("btnCountry"));
}

TEST(TitleAssets, TheStartTextPulsesWithoutEndAndTheLogoComesInEveryLanguage) {
    const auto title = packaged("rsrc/json/TitleLayoutTest2.json");
    // Stays null when no child is named txtStart, so the is_object() check stops the test before
    // the tween is read.
    Json start;
    for (const auto& child : title["layout"]["children"])
        if (child["params"]["name"] == "txtStart") start = child;
    ASSERT_TRUE(start.is_object());
    // Exactly one tween is required, which also makes the index 0 below valid.
    ASSERT_EQ(start["tweenData"].size(), 1u);
    const auto& pulse = start["tweenData"][0];
    EXPECT_EQ(pulse["twname"], "moveIn");
    // Comparing exactly is fine here, because 0.7 in the file and 0.7 in the code become the same
    // double. The same holds for 1.15.
    EXPECT_EQ(pulse["time"], 0.7);
    EXPECT_EQ(pulse["properties"]["scaleX"], 1.15);
    EXPECT_EQ(pulse["properties"]["scaleY"], 1.15);
    // A repeatCount of 0 repeats without end, and reverse makes the text shrink back after it has
    // grown.
    EXPECT_EQ(pulse["properties"]["repeatCount"], 0);
    EXPECT_EQ(pulse["properties"]["reverse"], true);

    // The search includes both quotation marks, so the name must be complete:
    // "titleLogo@title_logo_en" matches, but a longer name that begins the same way does not.
    const auto atlas = Files::readText(Folders::package() + "/rsrc/atlas/titleLogo.xml");
    for (const auto* lang : {"ja", "en", "tw"})
        EXPECT_NE(atlas.find(std::string("\"titleLogo@title_logo_") + lang + "\""), std::string::npos)
            << lang;
}

}  // namespace
}  // namespace zubrix
