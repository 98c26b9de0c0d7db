/*
 * Tests the dialog in which a player picks an item: which rows it lists and in what order, what a
 * tap selects, when it refuses to open, and how it closes. PickerApp builds on the item scene's
 * test app and reads the dialog through its active row renderers and its named display parts. A
 * test sets what is held and what the scene counts first and opens the picker afterwards, since
 * the rows are compared with that state. The layout arrives later than the call that shows the
 * picker, so rows and texts are read only after isBuilt and a settle.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ItemSceneApp.h"
#include "crane/CraneItemListItemRenderer.h"
#include "crane/CraneItemSelectDialog.h"
#include "data/compati/def/TicketDef.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/PopUpManager.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

// Ids that the tests expect to find in the item settings; 99, used further down, stands for a held
// id without a definition.
constexpr std::int32_t POWER = 1;
constexpr std::int32_t QUAKE = 2;
constexpr std::int32_t BOMB = 3;

struct PickerApp : ItemSceneApp {
    // The picker of the scene's item button, shown and awake.
    CraneItemSelectDialog& openPicker() {
        itemScene->showItemDialog();
        const auto picker = itemScene->itemSelectDialog;
        EXPECT_TRUE(picker) << "no picker opened";
        app.waitUntil([&] { return picker->isBuilt(); }, "the picker");
        settle();
        // The scene's itemSelectDialog still refers to the picker after the local reference ends,
        // so use the result only until the picker closes.
        return *picker;
    }

    // The items of the rows in order; 0 for an empty slot.
    static std::vector<std::int32_t> rows(const CraneItemSelectDialog& picker) {
        std::vector<std::int32_t> ids;
        // Only rows that are laid out have a renderer, so a list longer than the view must be
        // scrolled before its end shows up here.
        for (const auto& renderer : picker.itemList()->activeRenderers()) {
            const auto row = as<CraneItemListItemRenderer>(renderer);
            ids.push_back(row && row->itemDef() ? row->itemDef()->id : 0);
        }
        return ids;
    }
    // Meant for an id that is listed: held items stand ahead of the empty slots, so the search
    // returns before it reaches a slot without an item.
    static Ref<CraneItemListItemRenderer> row(const CraneItemSelectDialog& picker, std::int32_t id) {
        for (const auto& renderer : picker.itemList()->activeRenderers())
            if (const auto found = as<CraneItemListItemRenderer>(renderer);
                found && found->itemDef()->id == id)
                return found;
        return nullptr;
    }

    // A part of the window; the rows' parts bear some of the same names.
    static Ref<DisplayObject> part(const CraneItemSelectDialog& picker, std::string_view name) {
        const auto& sprite = *picker.displaySprite();
        // Direct children are tried first, so the window's own part wins over a row's part of the
        // same name; the deep search serves only names nested further down.
        for (int i = 0; i < sprite.numChildren(); ++i)
            if (const auto child = sprite.childAt(i); child->name() == name) return child;
        return DisplayUtil::find(sprite, name);
    }
    static std::string pickerText(const CraneItemSelectDialog& picker, std::string_view name) {
        const auto found = part(picker, name);
        // A missing part yields a text that no expectation matches, so the comparison fails with a
        // readable value.
        return found ? std::get<std::string>(*found->property("text")) : "(none)";
    }
    static bool pickerShows(const CraneItemSelectDialog& picker, std::string_view name) {
        // A part that is absent counts as not shown, just like a hidden one.
        const auto found = part(picker, name);
        return found && found->isVisible();
    }
};

TEST(CraneItemPicker, ListsTheHeldItemsByPriorityThenIdWithEmptySlotsAndMarksTheUsed) {
    PickerApp app;
    auto& scene = app.makeScene();
    PickerApp::holdItems({{BOMB, 2}, {QUAKE, 1}, {POWER, 3}, {99, 4}});
    // The bomb ties with the quake, whose lower id puts it first.
    PickerApp::item(BOMB).priority = PickerApp::item(QUAKE).priority;
    scene.usedItemIds = std::vector<std::int32_t>{POWER};
    // The bomb is marked through its effect type alone, as its id is not among the used ones. The
    // quake, listed in neither way, is the unmarked control.
    scene.usedItemEffectByCredit = {PickerApp::item(BOMB).effectType};
    auto& picker = app.openPicker();
    // Three known items are followed by three empty slots, which fill the row up to six.
    EXPECT_EQ(PickerApp::rows(picker), (std::vector<std::int32_t>{POWER, QUAKE, BOMB, 0, 0, 0}))
        << "an item that the setting file lacks is left out";
    EXPECT_TRUE(PickerApp::row(picker, POWER)->isUsedShown()) << "used in this play";
    EXPECT_FALSE(PickerApp::row(picker, QUAKE)->isUsedShown());
    EXPECT_TRUE(PickerApp::row(picker, BOMB)->isUsedShown()) << "its effect was used in this credit";
    EXPECT_EQ(app.pickerText(picker, "txtUseableNum"),
              StringUtil::replaceFirst(PanelApp::ui("game.use.item.num"), "%1$d", "1"));
    picker.updateRestTime(17);
    EXPECT_EQ(app.pickerText(picker, "txtRestTime"),
              StringUtil::replaceFirst(PanelApp::ui("game.use.item.time"), "%1$d", "17"));

    // A tap selects; the detail follows, and the mark is no bar.
    app.tapAt(PickerApp::row(picker, POWER)->boundsIn(nullptr).center());
    EXPECT_EQ(picker.getSelectedItemId(), POWER);
    EXPECT_EQ(app.pickerText(picker, "txtName"), PickerApp::item(POWER).name);
    EXPECT_EQ(app.pickerText(picker, "txtDesc"), PickerApp::item(POWER).desc);
    app.tapAt(PickerApp::row(picker, QUAKE)->boundsIn(nullptr).center());
    EXPECT_EQ(picker.getSelectedItemId(), QUAKE);
    EXPECT_EQ(app.pickerText(picker, "txtName"), PickerApp::item(QUAKE).name);
}

TEST(CraneItemPicker, SevenKindsFillSevenRowsAndNoEmptySlot) {
    PickerApp app;
    app.makeScene();
    std::map<std::int32_t, std::int32_t> held;
    for (std::int32_t id = 1; id <= 7; ++id) {
        // The three known items serve as templates in turn: id 4 gives 1 + 3 % 3 = 1, id 6 gives 3
        // and id 7 gives 1 again. Each id needs its own copy, because id and priority are
        // overwritten next.
        auto copy = std::make_shared<CraneItemDef>(PickerApp::item(1 + (id - 1) % 3));
        copy->id = id;
        // Priorities fall from 99 for id 1 to 93 for id 7, and the higher one comes first, so id 7
        // must end the row.
        copy->priority = 100 - id;
        GameSetting::def()->craneItemMap[id] = copy;
        held[id] = 1;
    }
    PickerApp::holdItems(held);
    auto& picker = app.openPicker();
    // The row lays out the slots in view; scrolling brings in the rest.
    picker.itemList()->scrollToDisplayIndex(6);
    app.settle();
    auto ids = PickerApp::rows(picker);
    // The data provider counts slots out of view too, so this is the check that seven items get no
    // padding; the rows below cover only what is laid out.
    EXPECT_EQ(picker.itemList()->dataProvider()->size(), 7);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), 7) << "the last by priority ends the row";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
}

TEST(CraneItemPicker, TheViewOfThePrizeListOnlyLists) {
    PickerApp app;
    PickerApp::holdItems({{QUAKE, 1}});
    // Without a scene there is nothing to use an item on, so the use button and both counters stay
    // hidden. The local reference keeps the picker readable after it closes.
    const auto picker = make<CraneItemSelectDialog>(nullptr, [] {});
    app.app.waitUntil([&] { return picker->isBuilt(); }, "the picker");
    app.settle();
    EXPECT_FALSE(app.pickerShows(*picker, "btnUse"));
    EXPECT_FALSE(app.pickerShows(*picker, "txtRestTime"));
    EXPECT_FALSE(app.pickerShows(*picker, "txtUseableNum"));
    EXPECT_EQ(app.pickerText(*picker, "txtClose"), PanelApp::ui("common.close"));
    EXPECT_EQ(PickerApp::rows(*picker), (std::vector<std::int32_t>{QUAKE, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(PickerApp::row(*picker, QUAKE)->isUsedShown());
    app.app.tap("btnClose");
    app.settle();
    EXPECT_TRUE(picker->isDisposed());
}

// Each refusal is a message, and no picker opens; the checks run in this order.
TEST(CraneItemPicker, RefusesWithAMessageWhenNoItemMayBeUsed) {
    struct Case {
        const char* what;
        std::function<void(ItemSceneApp::ItemScene&)> arrange;
        // A function, so that the text is looked up while the case runs, after its app has been
        // made.
        std::function<std::string()> message;
    };
    // The first case also has no item left in the play, and the second none left in the credit,
    // yet each expects its own message; that pins the order of these three checks.
    const std::vector<Case> cases{
        {"a ticket that forbids items",
         [](auto& scene) {
             scene.isCantUseItem = true;
             scene.restUseItemNum = 0;
             scene.selectedTicket = GameSetting::getTicketDef(1);
         },
         [] {
             return StringUtil::replaceFirst(PanelApp::ui("game.use.item.disallow.by.ticket"), "%1$s",
                                             GameSetting::getTicketDef(1)->name);
         }},
        {"no item left in the play",
         [](auto& scene) {
             scene.restUseItemNum = 0;
             scene.restUseItemNumByCredit = 0;
         },
         [] { return PanelApp::ui("game.use.item.rest.none"); }},
        {"no item left in the credit", [](auto& scene) { scene.restUseItemNumByCredit = 0; },
         [] {
             return StringUtil::replaceFirst(PanelApp::ui("game.use.item.already"), "%1$d",
                                             std::to_string(PanelApp::machine().useItemNumByCredit));
         }},
        {"no item held", [](auto&) { PickerApp::holdItems({}); }, [] { return PanelApp::ui("item.none"); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        PickerApp app;
        auto& scene = app.makeScene();
        // One item is held before each arrangement, so only the last case can be refused for
        // holding none.
        PickerApp::holdItems({{POWER, 1}});
        test.arrange(scene);
        scene.showItemDialog();
        EXPECT_FALSE(scene.itemSelectDialog);
        app.app.waitUntil([&] { return app.app.find("messageDialog") != nullptr; }, "the message");
        app.settle();
        const auto text = app.app.find("txtInfo");
        ASSERT_TRUE(text);
        EXPECT_EQ(std::get<std::string>(*text->property("text")), test.message());
    }
}

TEST(CraneItemPicker, OnePickerAtATimeAndAPickerClosedBeforeItsLayoutIsGone) {
    PickerApp app;
    auto& scene = app.makeScene();
    PickerApp::holdItems({{POWER, 1}});
    scene.showItemDialog();
    const auto first = scene.itemSelectDialog;
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->isBuilt()) << "the layout arrived at once; the test shows nothing";
    scene.showItemDialog();
    EXPECT_EQ(scene.itemSelectDialog, first);
    // The item time ends before the layout arrives.
    first->procClose();
    EXPECT_FALSE(scene.itemSelectDialog) << "the close callback lets the scene forget it";
    // Gives the pending layout time to arrive; it must neither build the closed picker nor leave a
    // pop-up behind.
    app.settle();
    EXPECT_FALSE(first->isBuilt());
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    scene.showItemDialog();
    ASSERT_TRUE(scene.itemSelectDialog) << "the button answers again";
    app.app.waitUntil([&] { return scene.itemSelectDialog->isBuilt(); }, "the second picker");
    EXPECT_EQ(PopUpManager::popUpCount(), 1);
}

}  // namespace
}  // namespace zubrix
