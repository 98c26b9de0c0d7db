/*
 * Plays through the choice of a country: the guide dialog, the message that asks for a choice, and
 * the list opened from the guide. The fixture taps and reads the dialogs by the names of their
 * parts, and lets 45 frames pass after each step so that the animations are over. One test walks
 * the whole path, and each stage relies on the state the one before left behind.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "data/compati/record/CountryInfo.h"
#include "platform/controls/List.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/CountrySelectGuideDialog.h"
#include "ui/CountrySelectItemRenderer.h"
#include "ui/DialogApp.h"

namespace zubrix {
namespace {

Ref<CountryInfo> country(std::int8_t id, std::string name) {
    auto info = std::make_shared<CountryInfo>();
    info->id = id;
    info->name = std::move(name);
    return info;
}

struct CountrySelect : testing::Test {
    // A field that is missing or off the stage reads as empty.
    std::string textOf(std::string_view name) const {
        const auto field = as<ColorTextField>(dialogs.app.find(name));
        return field && field->stage() ? field->text() : std::string();
    }
    // Renderers without a button are left out, because nameOf and the taps use the button
    // unchecked.
    std::vector<Ref<CountrySelectItemRenderer>> rows() const {
        std::vector<Ref<CountrySelectItemRenderer>> found;
        if (const auto list = as<List>(dialogs.app.find("list")))
            for (const auto& renderer : list->activeRenderers())
                if (auto row = as<CountrySelectItemRenderer>(renderer); row && row->button())
                    found.push_back(row);
        return found;
    }
    static std::string nameOf(const CountrySelectItemRenderer& row) {
        return as<ColorTextField>(DisplayUtil::find(*row.button(), "txtName"))->text();
    }
    bool listOpen() const {
        const auto list = dialogs.app.find("CountrySelectDialog");
        return list && list->stage();
    }
    void openList() {
        dialogs.app.tap("btnCountry");
        dialogs.settle();
        // A fatal assertion needs a function that returns void, and it ends only this helper, not
        // the test that called it.
        ASSERT_TRUE(listOpen());
    }

    DialogApp dialogs{{}, "en", true};
};

// A default that the list lacks chooses nothing, so OK only asks for a choice; the list reads home first,
// then by name; its back key closes it and leaves the guide's blur and choice, and the guide's own back
// key does nothing.
TEST_F(CountrySelect, TheGuideAsksForAChoiceAndTheListsBackKeyKeepsTheGuideAsItWas) {
    int logins = 0;
    // The default, 5, is the id of none of the three countries, and they are given in an order
    // that is neither by id nor by name.
    const auto guide = make<CountrySelectGuideDialog>(
        std::vector{country(7, "Brazil"), country(1, "Japan"), country(3, "Austria")}, 5, [&] { ++logins; });
    dialogs.settle();
    const auto pleaseSelect = GameSetting::getUIText("please.select.country");
    EXPECT_EQ(textOf("txtCountry"), pleaseSelect);
    dialogs.app.tap("btnOk");
    dialogs.settle();
    ASSERT_TRUE(dialogs.app.find("messageDialog"));
    // Compared as plain text, without the colour codes a field's text may carry.
    EXPECT_EQ(
        ColorTextField::getPlainText(
            as<ColorTextField>(
                DisplayUtil::find(*as<DisplayObjectContainer>(dialogs.app.find("messageDialog")), "txtInfo"))
                ->text()),
        pleaseSelect);
    // The message has to go before the guide's country button can be tapped.
    dialogs.app.tap("btnYes");
    dialogs.settle();

    openList();
    std::vector<std::string> names;
    for (const auto& row : rows()) names.push_back(nameOf(*row));
    // Japan leads as the home country although Austria and Brazil come before it by name.
    EXPECT_EQ(names, (std::vector<std::string>{"Japan", "Austria", "Brazil"}));
    // Row 1 is Austria, whose id is 3.
    dialogs.app.tap(rows()[1]->button());
    dialogs.settle();
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(guide->chosenCountry()->id, 3);
    EXPECT_EQ(textOf("txtCountry"), "Austria");

    openList();
    // The first back key belongs to the open list and must not undo the choice of Austria.
    dialogs.app.pressBack();
    dialogs.settle();
    EXPECT_FALSE(listOpen());
    EXPECT_TRUE(dialogs.app.find("blurCapture"));
    EXPECT_EQ(textOf("txtCountry"), "Austria");
    // With the list gone, this one reaches the guide, which has to stay on the stage.
    dialogs.app.pressBack();
    dialogs.settle();
    EXPECT_TRUE(guide->displaySprite()->stage());
    // OK was tapped only while nothing was chosen, so the login callback must not have run.
    EXPECT_EQ(logins, 0);
}

}  // namespace
}  // namespace zubrix
