/*
 * Hands item sizes and a view size straight to each layout's arrange() and compares the rectangles
 * and the content size it gives back. A width or height of 0 stands for an open side, and a reused
 * `places` vector must hold the latest call's result. The last test goes through a ScrollContainer
 * instead, where validate() applies the layout and the content size sets how far the view scrolls.
 */
#include <gtest/gtest.h>

#include "platform/controls/FlowLayout.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TiledColumnsLayout.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/controls/WaterfallLayout.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    void TearDown() override { resetServices(); }
};

TEST_F(LayoutTest, FlowLayoutWrapsRowsAtTheViewWidth) {
    struct Case {
        const char* name;
        std::vector<LayoutSize> sizes;
        double width;
        double gap;
        std::vector<Point> places;
        LayoutSize content;
    };
    // In "tiles" a third item would end at 320, beyond 250, so it wraps to y 50 + 10 = 60. A gap
    // of -20 makes steps of 80, and the third item ends at exactly 260, which still fits. The
    // three thirds pass 640 by 1e-9, which must not cost a row. An item wider than the view gets
    // its own row, and the content keeps the view's width.
    const Case cases[] = {
        {"tiles", {{100, 50}, {100, 50}, {100, 50}}, 250, 10, {{0, 0}, {110, 0}, {0, 60}}, {250, 110}},
        {"negative gap", {{100, 50}, {100, 50}, {100, 50}}, 260, -20, {{0, 0}, {80, 0}, {160, 0}}, {260, 50}},
        {"a hair over the width",
         {{640.0 / 3, 10}, {640.0 / 3, 10}, {640.0 / 3 + 1e-9, 10}},
         640,
         0,
         {{0, 0}, {640.0 / 3, 0}, {1280.0 / 3, 0}},
         {640, 10}},
        {"wider than the view", {{300, 20}, {50, 10}}, 250, 0, {{0, 0}, {0, 20}}, {250, 30}},
        {"none", {}, 250, 0, {}, {250, 0}},
    };
    for (const auto& c : cases) {
        const auto layout = make<FlowLayout>();
        layout->setGap(c.gap);
        std::vector<Rectangle> places;
        const auto content = layout->arrange(c.sizes, c.width, 0, places);
        // The loop below indexes both vectors by one count, so a mismatch has to end the test
        // here.
        ASSERT_EQ(places.size(), c.places.size()) << c.name;
        for (std::size_t index = 0; index < places.size(); ++index) {
            EXPECT_NEAR(places[index].x, c.places[index].x, 1e-6) << c.name << " " << index;
            EXPECT_NEAR(places[index].y, c.places[index].y, 1e-6) << c.name << " " << index;
        }
        EXPECT_NEAR(content.width, c.content.width, 1e-6) << c.name;
        EXPECT_NEAR(content.height, c.content.height, 1e-6) << c.name;
    }
}

TEST_F(LayoutTest, TiledColumnsFillColumnsDownwardAndWrapAtTheViewHeight) {
    const auto layout = make<TiledColumnsLayout>();
    layout->setGap(10);
    layout->setPaddingLeft(5);
    std::vector<Rectangle> places;
    // Tiles take the largest item's size: 100 x 50; a view 115 high holds two of them a column.
    auto content = layout->arrange({{100, 50}, {60, 20}, {80, 40}}, 0, 115, places);
    // The second column starts at 5 + 100 + 10 = 115 and ends at 215. Two tiles need 50 + 10 + 50
    // = 110 of the height, but the content reports the view's 115.
    EXPECT_EQ(places[0], (Rectangle{5, 0, 100, 50}));
    EXPECT_EQ(places[1], (Rectangle{5, 60, 100, 50}));
    EXPECT_EQ(places[2], (Rectangle{115, 0, 100, 50}));
    EXPECT_EQ(content, (LayoutSize{215, 115}));
    EXPECT_EQ(layout->direction(), Direction::Horizontal);
    // An open height, or one lower than a tile, still stands every tile somewhere.
    content = layout->arrange({{100, 50}, {100, 50}}, 0, 0, places);
    EXPECT_EQ(places[1], (Rectangle{5, 60, 100, 50}));
    EXPECT_EQ(content, (LayoutSize{105, 110}));
    layout->arrange({{100, 50}, {100, 50}}, 0, 20, places);
    EXPECT_EQ(places[1], (Rectangle{115, 0, 100, 50}));
}

TEST_F(LayoutTest, WaterfallPutsEachItemUnderTheShortestColumn) {
    const auto layout = make<WaterfallLayout>();
    layout->setGap(10);
    std::vector<Rectangle> places;
    // Two 100-wide columns fit in 230; the third item goes under the shorter second column, and the
    // fourth, with both columns as long, under the leftmost.
    const auto content = layout->arrange({{100, 80}, {90, 30}, {100, 40}, {100, 10}}, 230, 0, places);
    // With gaps counted, the next free places are 90 and 40 after two items. The third ends at 80,
    // which makes both 90. The content ends at 90 + 10 = 100, with no trailing gap.
    EXPECT_EQ(places[0], (Rectangle{0, 0, 100, 80}));
    EXPECT_EQ(places[1], (Rectangle{110, 0, 90, 30}));
    EXPECT_EQ(places[2], (Rectangle{110, 40, 100, 40}));
    EXPECT_EQ(places[3], (Rectangle{0, 90, 100, 10}));
    EXPECT_EQ(content, (LayoutSize{230, 100}));
    // A view narrower than a column, or of open width, has one column.
    layout->arrange({{100, 80}, {100, 30}}, 50, 0, places);
    EXPECT_EQ(places[1], (Rectangle{0, 90, 100, 30}));
    EXPECT_EQ(layout->arrange({}, 0, 0, places), (LayoutSize{0, 0}));
}

TEST_F(LayoutTest, FlowRowsAlignTheirItemsAndHonourPaddings) {
    const auto layout = make<FlowLayout>();
    layout->setRowAlign(VerticalAlign::Bottom);
    layout->setHorizontalAlign(HorizontalAlign::Center);
    layout->setPaddingTop(-30);
    layout->setPaddingLeft(10);
    std::vector<Rectangle> places;
    const auto content = layout->arrange({{100, 80}, {100, 40}}, 230, 0, places);
    // The padding leaves 220 for a row of 200, so centring adds 10 to the left padding of 10. The
    // row spans y -30 to 50, so the 40-high item at its bottom starts at 10.
    EXPECT_EQ(places[0], (Rectangle{20, -30, 100, 80}));
    EXPECT_EQ(places[1], (Rectangle{120, 10, 100, 40}));
    EXPECT_EQ(content.height, 50);
}

TEST_F(LayoutTest, LinearLayoutsStackWithGapsAndPaddings) {
    const auto vertical = make<VerticalLayout>();
    vertical->setGap(-30);
    vertical->setPadding(5);
    vertical->setHorizontalAlign(HorizontalAlign::Right);
    std::vector<Rectangle> places;
    auto content = vertical->arrange({{50, 100}, {80, 100}}, 200, 0, places);
    // Right alignment measures from 200 - 5 = 195, so the items start at 145 and 115. The second
    // one's top is 5 + 100 - 30 = 75, and 75 + 100 + 5 gives the height of 180.
    EXPECT_EQ(places[0], (Rectangle{145, 5, 50, 100}));
    EXPECT_EQ(places[1], (Rectangle{115, 75, 80, 100}));
    EXPECT_EQ(content, (LayoutSize{200, 180}));

    const auto horizontal = make<HorizontalLayout>();
    horizontal->setGap(5);
    horizontal->setPaddingLeft(5);
    horizontal->setPaddingRight(5);
    horizontal->setPaddingTop(3);
    content = horizontal->arrange({{50, 20}, {60, 30}}, 0, 0, places);
    // Both sides are open, so the size comes from the items: 5 + 50 + 5 + 60 + 5 = 125 and 3 + 30
    // = 33.
    EXPECT_EQ(places[0], (Rectangle{5, 3, 50, 20}));
    EXPECT_EQ(places[1], (Rectangle{60, 3, 60, 30}));
    EXPECT_EQ(content, (LayoutSize{125, 33}));
}

TEST_F(LayoutTest, AScrollContainerLaysOutItsContentForItsViewAndAgainWhenTheLayoutChanges) {
    const auto container = make<ScrollContainer>();
    const auto layout = make<FlowLayout>();
    container->setLayout(layout);
    container->setSize(250, 100);
    for (int index = 0; index < 5; ++index) {
        auto tile = make<Control>();
        tile->setSize(100, 50);
        container->addContent(tile);
    }
    container->validate();
    // Two tiles fit across 250, so five make three rows, 150 high in a view of 100. Two row gaps
    // of 10 then take the scroll range from 50 to 70.
    EXPECT_EQ(container->content().childAt(2)->y(), 50);
    EXPECT_EQ(container->maxVerticalScrollPosition(), 50);
    layout->setVerticalGap(10);
    container->validate();
    EXPECT_EQ(container->content().childAt(2)->y(), 60);
    EXPECT_EQ(container->maxVerticalScrollPosition(), 70);
    container->setVerticalScrollPosition(30);
    EXPECT_EQ(container->content().y(), -30);
}

}  // namespace
}  // namespace zubrix
