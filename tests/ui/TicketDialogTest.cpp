/*
 * Drives the ticket dialog through a test app: stack records go into open(), which shows the
 * dialog and lets it settle, and the tests then read the texts and the icon of its list rows. The
 * fixture gives each test fresh user data, and opening the dialog brings the ticket total there up
 * to date. Row contents follow a settle or a frame, so the checks come after one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketDetail.h"
#include "data/compati/record/UserData.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/ListItemRenderer.h"
#include "platform/display/Image.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/DialogApp.h"
#include "ui/TicketDialog.h"

namespace zubrix {
namespace {

constexpr std::int32_t DISCOUNT = 4;
constexpr std::int32_t UNTIL_WIN = 3;
// Has to stay an id without a TicketDef, or the row would get a name and an icon.
constexpr std::int32_t UNKNOWN = 99;

Ref<TicketDetail> detail(std::int32_t id, std::int32_t restLimit, std::int32_t num) {
    auto record = std::make_shared<TicketDetail>();
    record->id = id;
    record->restLimit = restLimit;
    record->num = num;
    return record;
}

std::string textOf(const DisplayObjectContainer& root, std::string_view name) {
    const auto field = as<ColorTextField>(DisplayUtil::find(root, name));
    // A missing field gives a text of its own, so a check for an empty text fails when the field
    // is not there at all.
    return field ? field->text() : "<none>";
}

struct TicketDialogs : testing::Test {
    TicketDialogs() { UserDataWrapper::init(std::make_shared<UserData>()); }

    Ref<TicketDialog> open(std::vector<Ref<TicketDetail>> details) {
        const auto dialog = make<TicketDialog>(std::move(details), [this] { ++closes; });
        dialogs.settle();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(dialogs.app.find("ticketDialog"));
        return dialog;
    }
    List& list(std::string_view dialog) const {
        return *as<List>(DisplayUtil::find(*as<DisplayObjectContainer>(dialogs.app.find(dialog)), "list"));
    }

    DialogApp dialogs{{}, "en", true};
    int closes = 0;
};

// Stacks of one kind are grouped and summed, the kinds follow their soonest stack, and a kind's detail
// lists its stacks soonest first.
TEST_F(TicketDialogs, KindsAreSummedAndTheirStacksRunSoonestFirst) {
    // The discount stacks add up to 2 + 4 = 6, and with the other kind's 1 the total is 7. The
    // discount kind leads through its stack at 12; a limit of -1 does not count as sooner than
    // that.
    const auto dialog = open({detail(DISCOUNT, 205, 2), detail(UNTIL_WIN, -1, 1), detail(DISCOUNT, 12, 4)});
    EXPECT_EQ(UserDataWrapper::data()->ticketNum, 7);
    auto& rows = list("ticketDialog");
    ASSERT_TRUE(rows.rendererAt(1));
    EXPECT_EQ(textOf(*rows.rendererAt(0), "txtName"), GameSetting::getTicketDef(DISCOUNT)->name);
    EXPECT_EQ(textOf(*rows.rendererAt(0), "txtNum"), "×6");
    EXPECT_EQ(textOf(*rows.rendererAt(1), "txtName"), GameSetting::getTicketDef(UNTIL_WIN)->name);

    dialog->openDetail(dialog->groups().front());
    dialogs.settle();
    auto& stacks = list("ticketLimitDialog");
    ASSERT_TRUE(stacks.rendererAt(1));
    EXPECT_EQ(textOf(*stacks.rendererAt(0), "txtLimit"), "12 h left");
    EXPECT_EQ(textOf(*stacks.rendererAt(0), "txtNum"), "×4");
    // The limit 205 reads as 2 d 5 h: the hundreds are days and the rest hours, so 12 has no day
    // part.
    EXPECT_EQ(textOf(*stacks.rendererAt(1), "txtLimit"), "2 d 5 h left");
    EXPECT_EQ(textOf(*stacks.rendererAt(1), "txtNum"), "×2");
}

// A kind that the setting file lacks shows no name and no icon, also in a row that showed a known kind.
TEST_F(TicketDialogs, AnUnknownKindShowsNothingOfTheKindBefore) {
    open({detail(DISCOUNT, -1, 1)});
    auto& rows = list("ticketDialog");
    const auto row = rows.rendererAt(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(DisplayUtil::find(*row, "imgTicket")->isVisible());
    rows.dataProvider()->setItemAt(0, TicketDialog::Group{detail(UNKNOWN, 0, 3)});
    dialogs.app.frame();
    // The row must be the same renderer; a new one would hold nothing of the earlier kind and the
    // checks below would prove little.
    ASSERT_EQ(rows.rendererAt(0), row);
    EXPECT_EQ(textOf(*row, "txtName"), "");
    EXPECT_EQ(textOf(*row, "txtNum"), "×3");
    EXPECT_FALSE(DisplayUtil::find(*row, "imgTicket")->isVisible());
}

}  // namespace
}  // namespace zubrix
