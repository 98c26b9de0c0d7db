/*
 * Runs a list on a stage with simulated touches and time, and checks that its renderers, scroll
 * position and selection agree. Many tests start from place(): 40-point rows in a view 400 high,
 * so ten fill it and an eleventh shows when the edges cut rows. Items from numbers() equal their
 * own index, so data read back from a renderer tells which row it shows. New items and layouts are
 * applied by validate(), while a new scroll position changes the renderers at once.
 */
#include "StageFixture.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/ListItemRenderer.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/ScrollBar.h"

namespace zubrix {
namespace {

constexpr double ROW_HEIGHT = 40;

// A row of the list's width that holds a button, as the screens' rows do.
class Row : public ListItemRenderer {
public:
    Ref<PushButton> button;
    int commits = 0;

protected:
    // The button covers the whole row, so a touch on the row lands on the button, and one tap
    // tests both selection and triggering.
    void initialize() override {
        setSize(300, ROW_HEIGHT);
        button = make<PushButton>();
        button->setSize(300, ROW_HEIGHT);
        addChild(button);
    }
    void commitData() override { ++commits; }
};

class Banner : public ListItemRenderer {
protected:
    // Three times as high as a Row, so a list that assumed one height for its items would misplace
    // the rows below.
    void initialize() override { setSize(300, 120); }
};

Ref<ListCollection> numbers(int count) {
    std::vector<std::any> items;
    for (int index = 0; index < count; ++index) items.emplace_back(index);
    return make<ListCollection>(std::move(items));
}

class ListTest : public testing::StageFixture {
protected:
    Ref<List> place(int count) {
        auto list = make<List>();
        list->setItemRendererFactory([] { return make<Row>(); });
        list->setTypicalItem(0);
        list->setDataProvider(numbers(count));
        list->setSize(300, 400);
        stage->addChild(list);
        list->validate();
        return list;
    }
};

TEST_F(ListTest, OnlyTheRowsInViewHaveRenderersHoweverLongTheList) {
    std::vector<int> made;
    for (const int count : {100, 10000}) {
        const auto list = place(count);
        // Steps of 13 mostly stop where rows are cut. With 100 items the loop also runs past the
        // scroll limit of 100 * 40 - 400 = 3600, so the overshoot is covered too.
        for (double position = 0; position < 100 * ROW_HEIGHT; position += 13) {
            list->setVerticalScrollPosition(position);
            EXPECT_LE(list->activeRenderers().size(), 11u);
        }
        list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
        EXPECT_EQ(list->maxVerticalScrollPosition(), count * ROW_HEIGHT - 400);
        const auto last = list->rendererAt(count - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(std::any_cast<int>(last->data()), count - 1);
        EXPECT_EQ(last->y(), (count - 1) * ROW_HEIGHT);
        made.push_back(list->rendererCount());
        list->removeFromParent(true);
    }
    // The counts are taken after the scrolling, so equal numbers for 100 and 10000 items show that
    // rows are reused and not made anew.
    EXPECT_EQ(made[0], made[1]);
    EXPECT_LE(made[1], 12);
}

TEST_F(ListTest, ScrollingMovesTheViewportAndADragTriggersNoButton) {
    const auto list = place(100);
    const auto row = as<Row>(list->rendererAt(2));
    ASSERT_NE(row, nullptr);
    // scroller > viewport > row > button
    EXPECT_EQ(row->button->parent(), row.get());
    EXPECT_EQ(row->parent(), &list->viewport());
    EXPECT_EQ(list->viewport().parent(), list.get());

    int triggers = 0;
    list->addEventListener(Event::TRIGGERED, list.get(), [&](Event&) { ++triggers; });
    // The first move of 10 points only starts the drag; the content follows the other 90.
    drag({100, 300}, {100, 200});
    EXPECT_EQ(list->verticalScrollPosition(), 90);
    EXPECT_EQ(list->viewport().y(), -90);
    EXPECT_EQ(row->y(), 2 * ROW_HEIGHT);
    up({100, 200});
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(list->selectedIndex(), List::NONE);

    // The throw has to run out first, as the row under a tap depends on the resting position: at
    // rest on 90, a tap at y 10 gives 100 / 40, so row 2.
    advance(5);
    ASSERT_FALSE(list->isScrolling());
    const double position = list->verticalScrollPosition();
    tap({100, 10});
    EXPECT_EQ(triggers, 1);
    const int tapped = static_cast<int>((position + 10) / ROW_HEIGHT);
    EXPECT_EQ(list->selectedIndex(), tapped);
    EXPECT_TRUE(list->rendererAt(tapped)->isSelected());

    // A touch that the system cancels selects no row and triggers no button.
    down({100, 50});
    touches->cancelTouches();
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(list->selectedIndex(), tapped);

    // Disabled, neither the list nor its rows take touches.
    list->setEnabled(false);
    tap({100, 10});
    drag({100, 300}, {100, 200});
    up({100, 200});
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(list->verticalScrollPosition(), position);
}

TEST_F(ListTest, ScrollsToAnIndexAskedForBeforeTheFirstLayout) {
    struct Case {
        int index;
        double position;
    };
    // Item 50 goes to the top at 2000. Item 99 would need 3960 but stops at the limit of 3600, and
    // 500, beyond the 100 items, leaves the list at 0. The request comes before the list has a
    // factory, size or data, so it must be kept until validate().
    for (const auto c : {Case{50, 50 * ROW_HEIGHT}, Case{99, 100 * ROW_HEIGHT - 400}, Case{500, 0}}) {
        const auto list = make<List>();
        list->scrollToDisplayIndex(c.index);
        list->setItemRendererFactory([] { return make<Row>(); });
        list->setTypicalItem(0);
        list->setSize(300, 400);
        stage->addChild(list);
        list->setDataProvider(numbers(100));
        list->validate();
        EXPECT_EQ(list->verticalScrollPosition(), c.position) << c.index;
        list->removeFromParent(true);
    }
}

TEST_F(ListTest, AThrowComesToRestInsideTheBounds) {
    const auto list = place(100);
    // Pulled past the top, it springs back to the edge.
    drag({100, 100}, {100, 300});
    EXPECT_LT(list->verticalScrollPosition(), 0);
    EXPECT_GT(list->verticalScrollPosition(), -200);
    up({100, 300});
    advance(2);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(list->verticalScrollPosition(), 0);

    // A flick carries on after the finger leaves, and stops within the bounds, here at the far end.
    drag({100, 390}, {100, 10}, 3);
    up({100, 10});
    const double released = list->verticalScrollPosition();
    advance(0.1);
    EXPECT_GT(list->verticalScrollPosition(), released);
    advance(10);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition());

    // A finger that lands on moving content stops it, and its tap selects nothing.
    drag({100, 200}, {100, 300}, 3);
    up({100, 300});
    // A single frame leaves the content still moving; once it had come to rest, the same tap would
    // select a row.
    advance(FRAME);
    ASSERT_TRUE(list->isScrolling());
    tap({100, 200});
    EXPECT_EQ(list->selectedIndex(), List::NONE);
}

TEST_F(ListTest, ChoosesTheRendererOfEachItemByItsFactoryId) {
    const auto list = make<List>();
    list->setItemRendererFactory("row", [] { return make<Row>(); });
    list->setItemRendererFactory("banner", [] { return make<Banner>(); });
    list->setFactoryIdFunction(
        [](const std::any&, int index) { return std::string(index == 0 ? "banner" : "row"); });
    list->setTypicalItem(1);
    list->setDataProvider(numbers(50));
    list->setSize(300, 400);
    stage->addChild(list);
    list->validate();
    EXPECT_NE(as<Banner>(list->rendererAt(0)), nullptr);
    EXPECT_NE(as<Row>(list->rendererAt(1)), nullptr);
    // The banner's own height places the rows after it.
    EXPECT_EQ(list->rendererAt(1)->y(), 120);
    // One banner of 120 and 49 rows of 40 make 2080, less the view of 400: 1680.
    EXPECT_EQ(list->maxVerticalScrollPosition(), 120 + 49 * ROW_HEIGHT - 400);
    list->setVerticalScrollPosition(1000);
    EXPECT_EQ(list->rendererAt(0), nullptr);
    list->setVerticalScrollPosition(0);
    // Item 0 lost its renderer on the way down. On its return it needs a Banner again, so a spare
    // Row must not be handed to it.
    EXPECT_NE(as<Banner>(list->rendererAt(0)), nullptr);
}

TEST_F(ListTest, NewDataReachesTheRenderersInView) {
    const auto list = place(100);
    list->setSelectedIndex(3);
    list->dataProvider()->setItems({std::any(7)});
    list->validate();
    // Index 3 does not exist in a list of one, so the selection is dropped. Content of 40 in a
    // view of 400 gives a scroll limit of 0, not a negative one.
    EXPECT_EQ(list->selectedIndex(), List::NONE);
    ASSERT_EQ(list->activeRenderers().size(), 1u);
    EXPECT_EQ(std::any_cast<int>(list->rendererAt(0)->data()), 7);
    EXPECT_EQ(list->maxVerticalScrollPosition(), 0);
}

TEST_F(ListTest, AScrollBetweenNewDataAndTheNextLayoutAsksNoOldIndexOfTheNewItems) {
    const auto list = place(100);
    list->setVerticalScrollPosition(1000);
    list->validate();
    // The renderers in place still stand for items from 25 on (1000 / 40), while the new data has
    // two. The scroll that follows must not look those old indices up.
    list->setDataProvider(numbers(2));
    list->setVerticalScrollPosition(0);
    list->validate();
    EXPECT_EQ(list->activeRenderers().size(), 2u);
}

TEST_F(ListTest, AHorizontalListScrollsAndRecyclesAcross) {
    const auto list = make<List>();
    const auto layout = make<HorizontalLayout>();
    layout->setGap(5);
    layout->setPaddingLeft(5);
    list->setLayout(layout);
    list->setItemRendererFactory([] { return make<Row>(); });
    list->setTypicalItem(0);
    list->setDataProvider(numbers(20));
    list->setSize(320, ROW_HEIGHT);
    list->scrollToDisplayIndex(3);
    stage->addChild(list);
    list->validate();
    // Each item takes 300 + 5 after a left padding of 5, so item 3 starts at 920. The view ends at
    // 1240 and item 4 begins at 1225, hence two renderers.
    EXPECT_EQ(list->horizontalScrollPosition(), 5 + 3 * 305);
    EXPECT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_EQ(list->activeRenderers().size(), 2u);
    EXPECT_EQ(list->rendererAt(3)->x(), 5 + 3 * 305);
    drag({300, 20}, {100, 20});
    EXPECT_GT(list->horizontalScrollPosition(), 5 + 3 * 305);
    EXPECT_LE(list->rendererCount(), 4);
}

TEST_F(ListTest, TheScrollBarShowsTheViewsShareAndPlace) {
    const auto list = place(100);
    const auto bar = make<ScrollBar>(Direction::Vertical);
    const auto thumb = make<Control>();
    thumb->setSize(5, 5);
    bar->setThumbSkin(thumb);
    list->setVerticalScrollBar(bar);
    list->validate();
    EXPECT_EQ(bar->x(), 295);
    // The view shows 400 of 4000 points, so the thumb gets a tenth of the 400-high track. At half
    // the range it stands in the middle of the free 360, at 180.
    EXPECT_EQ(thumb->height(), 40);
    list->setVerticalScrollPosition(list->maxVerticalScrollPosition() / 2);
    bar->validate();
    EXPECT_EQ(thumb->y(), 180);
    // Pulled past the end, the thumb shrinks by the overshoot but never below its own size.
    list->setVerticalScrollPosition(list->maxVerticalScrollPosition() + 100);
    bar->validate();
    // Taking the overshoot of 100 from 40 would leave less than nothing, so the skin's own height
    // of 5 holds and the thumb starts at 400 - 5 = 395.
    EXPECT_EQ(thumb->height(), 5);
    EXPECT_EQ(thumb->y(), 395);
}

}  // namespace
}  // namespace zubrix
