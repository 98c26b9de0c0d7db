/*
 * Opens the charge dialog over the packaged setting and art and reads its rows as a player would
 * see them. The fixture adds one offer and one campaign text to the setting before a test shows
 * the list; each test then chooses which first-purchase or campaign data to pass. Rows are found
 * by product id, and their parts by name. The cases cover an offer beside its equal product, a row
 * whose product is replaced, a campaign's help balloon and an offer whose equal is not listed.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ChargeItemDefWrapper.h"
#include "data/GameSetting.h"
#include "data/compati/def/ChargeItemDef.h"
#include "data/compati/def/DictDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/ListItemRenderer.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ChargeDialog.h"
#include "ui/DialogApp.h"

namespace zubrix {
namespace {

// OFFER, PLAIN and EQUAL are product ids, while CAMPAIGN is the id of a campaign that lists OFFER.
constexpr std::int32_t OFFER = 6;
constexpr std::int32_t PLAIN = 1;
constexpr std::int32_t EQUAL = 3;
constexpr std::int32_t CAMPAIGN = 7;
constexpr const char* CAMPAIGN_HELP = "Twice the coins until Sunday";

std::string textOf(const DisplayObjectContainer& root, std::string_view name) {
    const auto field = as<ColorTextField>(DisplayUtil::find(root, name));
    return field ? field->text() : "<none>";
}
bool shows(const DisplayObjectContainer& root, std::string_view name) {
    const auto part = DisplayUtil::find(root, name);
    // A part that is missing counts as hidden.
    return part && part->isVisible();
}

// The packaged products and one first-purchase offer that costs as much as item 3 and gives 500 coins more.
struct ChargeList : testing::Test {
    // The dialogs member is built before this body runs and installs the packaged English setting;
    // the changed one installed here then replaces it.
    ChargeList() {
        auto def = GameSetting::decode(Files::read(Folders::package() + "/rsrc/setting/0.en.dat"));
        // Copied, so that giving the offer its own id and product leaves item 3 as it was. The
        // copy keeps the price, on which the expected "980→980" rests.
        auto offer = std::make_shared<ChargeItemDef>(*def->chargeItemMap.at(EQUAL));
        offer->id = OFFER;
        offer->isCampaign = true;
        offer->onlyFirstType = 1;
        offer->product_id = "zubrix.first_offer";
        def->chargeItemMap[OFFER] = offer;
        auto dict = std::make_shared<DictDef>(*def->dict);
        // For campaign 7 the key is "charge.campaign.7.bonus.desc".
        dict->uitext["charge.campaign." + std::to_string(CAMPAIGN) + ".bonus.desc"] = CAMPAIGN_HELP;
        def->dict = dict;
        GameSetting::install(def);
    }

    // Null when the dialog, its list or an active row for the product is missing, so callers
    // assert the row before using it.
    Ref<ListItemRenderer> rowOf(std::int32_t id) const {
        const auto dialog = as<DisplayObjectContainer>(dialogs.app.find("chargeDialog"));
        const auto list = dialog ? as<List>(DisplayUtil::find(*dialog, "list")) : nullptr;
        if (!list) return nullptr;
        // Given a pointer, any_cast returns null for data of another type instead of throwing, so
        // such rows are passed over.
        for (const auto& row : list->activeRenderers())
            if (const auto* item = std::any_cast<ChargeItemDefWrapper>(&row->data());
                item && item->id() == id)
                return row;
        return nullptr;
    }

    DialogApp dialogs{{}, "en", true};
};

// An offer shows its bonus, its mark and the equal product's price before its own; a row that is handed
// another product afterwards shows none of it.
TEST_F(ChargeList, AReusedRowKeepsNothingOfTheOfferBefore) {
    FirstChargeDataInApp first;
    first.itemId = OFFER;
    first.freeBonus = 1500;
    first.equivalentPriceChargeItemId = EQUAL;
    ChargeDialog::showChargeItemList({}, {first});
    dialogs.settle();
    const auto row = rowOf(OFFER);
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(*row, "txtBonus"), "Bonus coins: 1,500!");
    EXPECT_TRUE(shows(*row, "txtBonus"));
    EXPECT_TRUE(shows(*row, "imgFirstCharge2"));
    // The offer's price was copied from item 3, so both numbers are 980; only the colour codes
    // tell the equal's price from the offer's own.
    EXPECT_EQ(textOf(*row, "txtPrice"), "@[0xe8e0d2]980→@[fff71b]980");

    // The offer's place now holds a plain product: no row keeps a mark, a bonus or an arrow.
    const auto list =
        as<List>(DisplayUtil::find(*as<DisplayObjectContainer>(dialogs.app.find("chargeDialog")), "list"));
    // The position is kept, not the row, because the list may use another renderer there after the
    // change; rendererAt asks again.
    const int index = row->index();
    // Puts a copy of the plain product's data in the offer's place, so the list now holds that
    // product twice.
    list->dataProvider()->setItemAt(index, *std::any_cast<ChargeItemDefWrapper>(&rowOf(PLAIN)->data()));
    // The list takes up the changed item on the next frame.
    dialogs.app.frame();
    EXPECT_EQ(textOf(*list->rendererAt(index), "txtPrice"), "120");
    // Every active row is checked, since the renderer that showed the offer may now stand at
    // another place.
    for (const auto& shown : list->activeRenderers()) {
        EXPECT_FALSE(shows(*shown, "txtBonus"));
        EXPECT_FALSE(shows(*shown, "imgFirstCharge2"));
        EXPECT_FALSE(shows(*shown, "btnHelp"));
        EXPECT_EQ(textOf(*shown, "txtPrice").find("→"), std::string::npos);
    }
}

// A campaign's offer has a help key whose press shows the campaign in the help balloon.
TEST_F(ChargeList, ACampaignsHelpKeyShowsItsBalloonWhenPressed) {
    // Passed by address, so it is a local that lives until the test ends, past the press of the
    // help key.
    const std::map<std::int32_t, std::vector<std::int32_t>> campaigns{{CAMPAIGN, {OFFER}}};
    ChargeDialog::showChargeItemList({}, {}, &campaigns);
    dialogs.settle();
    const auto row = rowOf(OFFER);
    ASSERT_TRUE(row);
    ASSERT_TRUE(shows(*row, "btnHelp"));
    const auto help = DisplayUtil::find(*row, "btnHelp");
    dialogs.app.tap(help);
    const auto balloon = as<DisplayObjectContainer>(dialogs.app.find("balloon"));
    ASSERT_TRUE(balloon);
    // The balloon can be found before its layout has arrived, so the text field is waited for
    // separately.
    ASSERT_TRUE(dialogs.app.waitUntil([&] { return DisplayUtil::find(*balloon, "txtMsg") != nullptr; },
                                      "the balloon's layout"));
    EXPECT_EQ(textOf(*balloon, "txtMsg"), CAMPAIGN_HELP);
}

// An offer whose equal product is not listed shows its own price alone.
TEST_F(ChargeList, AnOfferWithoutItsEqualShowsItsOwnPrice) {
    FirstChargeDataInApp first;
    first.itemId = OFFER;
    first.freeBonus = 500;
    // No listed product is meant to have this id, so there is no price to put before the arrow.
    first.equivalentPriceChargeItemId = 99;
    ChargeDialog::showChargeItemList({}, {first});
    dialogs.settle();
    const auto row = rowOf(OFFER);
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(*row, "txtPrice"), "980");
    // The bonus does not depend on the equal product and stays.
    EXPECT_TRUE(shows(*row, "txtBonus"));
}

}  // namespace
}  // namespace zubrix
