/*
 * Checks the helpers that search, count and shift objects in a display tree. The trees are built
 * by hand from sprites and quads without a window, and the shared services are reset after each
 * test.
 */
#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

struct DisplayUtilTest : testing::Test {
    void TearDown() override { resetServices(); }

    static Ref<DisplayObject> named(Ref<DisplayObject> object, const std::string& name) {
        object->setName(name);
        return object;
    }
};

TEST_F(DisplayUtilTest, FindSearchesEachChildsSubtreeBeforeItsNextSibling) {
    auto root = make<Sprite>();
    auto first = make<Sprite>();
    auto deep = make<Sprite>();
    const auto target = named(make<Quad>(1, 1), "target");
    deep->addChild(target);
    first->addChild(deep);
    root->addChild(first);
    root->addChild(named(make<Quad>(1, 1), "target"));
    // Two objects bear the name: one lies two levels down in the first child, the other directly
    // under the root. A search level by level would return the second.
    EXPECT_EQ(DisplayUtil::find(*root, "target"), target);
    EXPECT_EQ(DisplayUtil::find(*make<Sprite>(), "target"), nullptr);
    root->setName("root");
    // The search begins with the children, so an object never finds itself.
    EXPECT_EQ(DisplayUtil::find(*root, "root"), nullptr);
    // The count takes in the object itself: first, deep and target make three.
    EXPECT_EQ(DisplayUtil::countChildren(*first), 3);
    EXPECT_EQ(DisplayUtil::countChildren(*target), 1);
}

TEST_F(DisplayUtilTest, ReviseInBoundsShiftsByWholePointsLeftEdgeFirst) {
    auto root = make<Sprite>();
    auto space = make<Quad>(100, 50);
    root->addChild(space);
    const struct {
        double x, y, width;
        double expectedX, expectedY;
    } cases[] = {
        {-20.5, 10, 200, -0.5, 10},  // wider than the area: the left edge goes in, the right stays out
        {90, 45, 20, 80, 30},        // out at the right and the bottom
        {-0.5, 0, 10, -0.5, 0},      // less than a point out: no shift
    };
    for (const auto& c : cases) {
        auto object = make<Quad>(c.width, 20);
        object->setPosition(c.x, c.y);
        root->addChild(object);
        // In the second case the right edge is at 110 and the bottom at 65, so the object moves 10
        // left and 15 up. In the first, 20.5 out is cut to a shift of 20, which leaves -0.5.
        DisplayUtil::reviseInBounds(*object, space.get());
        EXPECT_EQ(object->x(), c.expectedX) << c.x;
        EXPECT_EQ(object->y(), c.expectedY) << c.y;
        object->dispose();
    }
}

}  // namespace
}  // namespace zubrix
