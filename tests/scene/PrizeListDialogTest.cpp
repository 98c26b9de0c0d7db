/*
 * Checks the order in which a play's prizes become pages, then turns those pages in the live
 * dialog over a prize list from the development server. The fixture opens the list, and open()
 * lays the dialog over it and waits for its full size. The tests then act by taps and drags and
 * read back the page label, the arrows and the rendered rows. The page carries over from one step
 * to the next within a test, so the order of the steps matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/display/Button.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/PrizeListDialog.h"
#include "ui/SceneRoutes.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {
namespace {

Ref<ServicePrize> prizeOf(std::int32_t id, std::int32_t stock) {
    auto prize = std::make_shared<ServicePrize>();
    prize->id = id;
    prize->name = "prize " + std::to_string(id);
    prize->stock_num = stock;
    return prize;
}

TEST(PrizeListDialogPages, ThePlaysPrizesComeFirstMarkedThenTheOthersSoldOutFirst) {
    CranePlayStartInfo play;
    // The play's own prizes keep the order they came in: 30 stays ahead of 10 although 10 has no
    // stock.
    play.prizes.value() = std::vector<Ref<ServicePrize>>{prizeOf(30, 2), prizeOf(10, 0)};
    // Given as 5, 7, 4 with stocks 3, 0, 0: the two without stock move ahead and stand by id, 4
    // before 7, and 5 follows.
    play.otherSameServicePrizes = std::vector<Ref<ServicePrize>>{prizeOf(5, 3), prizeOf(7, 0), prizeOf(4, 0)};
    std::vector<std::pair<std::int32_t, int>> pages;
    for (const auto& entry : PrizeListDialog::entriesOfPlay(play))
        pages.emplace_back(entry.prize->id, entry.mark);
    EXPECT_EQ(pages, (std::vector<std::pair<std::int32_t, int>>{{30, 1}, {10, 1}, {4, 0}, {7, 0}, {5, 0}}));
}

// The pager over the prize list, on the pictures that the development server serves.
class PrizeListDialogTest : public testing::Test {
protected:
    void SetUp() override {
        SceneRoutes::get().enterCraneGame = [](auto&&...) {};
        // The list's post-login chain is answered first: the pager opens over a list that takes input.
        scene = HomeScreen::open(*app, 0);
        ASSERT_FALSE(scene->processNow());
    }

    void open(std::vector<PrizeListDialog::Entry> entries) {
        dialog = make<PrizeListDialog>(std::move(entries));
        ASSERT_TRUE(app->waitUntil(
            [this] {
                const auto shown = app->find("PrizeListDialog");
                return shown && shown->stage() && shown->scaleX() == 1;
            },
            "the pager"));
    }

    std::string page() const { return as<ColorTextField>(app->find("txtPrizePage"))->text(); }
    bool arrowShown(std::string_view name) const { return as<Button>(app->find(name))->isEnabled(); }
    Point centre() const { return app->find("list4Drag")->boundsIn(nullptr).center(); }
    // Drags from the middle of the drag area, negative dx to the left, then runs 40 frames so that
    // a page turn can settle before the label is read.
    void swipe(double dx, double dy = 0) {
        const auto from = centre();
        app->drag(from, {from.x + dx, from.y + dy});
        for (int frame = 0; frame < 40; ++frame) app->frame();
    }

    // Declared first, so destroyed last: the scene and the dialog are released while the app still
    // exists.
    ServerApp app;
    Ref<PrizeListScene> scene;
    Ref<PrizeListDialog> dialog;
};

TEST_F(PrizeListDialogTest, ArrowsAndSwipesTurnOnePageWithinTheList) {
    std::vector<PrizeListDialog::Entry> entries;
    for (const auto& service : scene->currentServices())
        if (service && service->prizes)
            for (const auto& prize : *service->prizes)
                entries.push_back(PrizeListDialog::Entry{prize, entries.empty() ? 1 : 0});
    // The list must supply at least four prizes: resize would fill a shortfall with empty entries.
    entries.resize(4);
    open(entries);
    EXPECT_EQ(page(), "1/4");
    EXPECT_FALSE(arrowShown("btnLeft"));
    EXPECT_TRUE(arrowShown("btnRight"));

    struct Case {
        const char* what;
        double dx;
        double dy;
        std::string then;
    };
    // Each step starts on the page that the one before it left. The last drag goes 40 points left,
    // far more than the single point that turned a page at the start, so it is leaving the bounds
    // that keeps the page.
    for (const auto& step :
         {Case{"a swipe of one point to the left", -1, 0, "2/4"}, Case{"a tap without travel", 0, 0, "2/4"},
          Case{"a swipe to the right", 120, 0, "1/4"}, Case{"a swipe past the first page", 120, 0, "1/4"},
          Case{"a touch that leaves the dialog's bounds", -40, -700, "1/4"}}) {
        swipe(step.dx, step.dy);
        EXPECT_EQ(page(), step.then) << step.what;
    }
    app->tap("btnRight");
    app->tap("btnRight");
    EXPECT_EQ(page(), "3/4");
    EXPECT_TRUE(arrowShown("btnLeft"));
    // changePage counts from zero, the label from one: 3 shows as 4/4.
    dialog->changePage(3);
    EXPECT_EQ(page(), "4/4");
    EXPECT_FALSE(arrowShown("btnRight"));
    swipe(-120);
    EXPECT_EQ(page(), "4/4") << "a swipe past the last page";

    // The page shows its prize's name, and the mark only on a prize of the running play.
    for (int frame = 0; frame < 40; ++frame) app->frame();
    const auto pager = as<DisplayObjectContainer>(app->find("PrizeListDialog"));
    const auto list = as<List>(DisplayUtil::find(*pager, "list"));
    ASSERT_TRUE(list);
    // The last page fills the list whole, with no edge of its neighbour beside it.
    const auto last = list->placeOf(3);
    ASSERT_TRUE(last);
    // A width equal to the view and a left edge equal to the scroll position together mean that
    // the page sits flush.
    EXPECT_DOUBLE_EQ(last->width, list->width());
    EXPECT_DOUBLE_EQ(last->x, list->horizontalScrollPosition());
    const auto rows = list->activeRenderers();
    ASSERT_FALSE(rows.empty());
    // Each row is held against the entry it carries, whichever renderers the list keeps active.
    for (const auto& row : rows) {
        const auto& entry = std::any_cast<const PrizeListDialog::Entry&>(row->data());
        const auto container = as<DisplayObjectContainer>(row);
        EXPECT_EQ(as<ColorTextField>(DisplayUtil::find(*container, "txtName"))->text(), entry.prize->name);
        EXPECT_EQ(DisplayUtil::find(*container, "imgUsed")->isVisible(), entry.mark > 0);
    }

    app->tap("btnBack");
    ASSERT_TRUE(app->waitUntil([this] { return !app->find("PrizeListDialog"); }, "the pager to close"));
}

TEST_F(PrizeListDialogTest, OnePrizeHasNoArrowsAndNoPages) {
    // The single entry is first and last page at once, so both arrows are off; its stock of 0
    // brings up imgSoldout.
    open({PrizeListDialog::Entry{prizeOf(1011, 0), 1}});
    EXPECT_EQ(page(), "1/1");
    EXPECT_FALSE(arrowShown("btnLeft"));
    EXPECT_FALSE(arrowShown("btnRight"));
    swipe(-120);
    EXPECT_EQ(page(), "1/1");
    const auto pager = as<DisplayObjectContainer>(app->find("PrizeListDialog"));
    EXPECT_TRUE(DisplayUtil::find(*pager, "imgSoldout")->isVisible()) << "a prize out of stock is marked";
}

}  // namespace
}  // namespace zubrix
