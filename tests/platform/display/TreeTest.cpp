/*
 * Exercises the display tree: geometry, hit tests, child handling, properties by name and event
 * dispatch. Small trees are built from sprites and fixed boxes, changed through the public
 * setters, and then read back as bounds, points, or a string to which each listener adds its
 * letter. That string shows both who heard an event and in what order. The later tests change or
 * dispose parts of the tree between and during dispatches, where the ownership of the objects
 * matters.
 */
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/display/Display.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zubrix {
namespace {

// A leaf with a fixed box in its own space, so that the tree's arithmetic shows without textures.
struct Box : DisplayObject {
    Rectangle box;
    explicit Box(Rectangle box) : box(box) {}
    Rectangle boundsIn(const DisplayObject* space) const override {
        // A rotated box yields the upright rectangle that encloses it, not the turned shape.
        return transformationMatrixTo(space).mapBounds(box);
    }
};

// Allows for rounding: turns by multiples of pi do not give exact zeros in floating point.
void expectNear(const Rectangle& actual, const Rectangle& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

TEST(Tree, BoundsFollowPivotScaleRotationAndNesting) {
    struct Case {
        const char* name;
        double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
        Rectangle expected;
    };
    // The pivot is the local point that lands on the position: with pivot (20, 15) at (10, 20) the
    // corner goes to (-10, 5). A quarter turn maps (x, y) to (-y, x), so the 40 x 30 box spans x
    // from -30 to 0 and is 30 x 40.
    const Case cases[] = {
        {"moved", 10, 20, 0, 0, 1, 1, 0, {10, 20, 40, 30}},
        {"pivoted", 10, 20, 20, 15, 1, 1, 0, {-10, 5, 40, 30}},
        {"scaled", 0, 0, 0, 0, 2, 0.5, 0, {0, 0, 80, 15}},
        {"mirrored", 0, 0, 0, 0, -1, 1, 0, {-40, 0, 40, 30}},
        {"quarter turn", 0, 0, 0, 0, 1, 1, std::numbers::pi / 2, {-30, 0, 30, 40}},
        {"turned on its centre", 50, 50, 20, 15, 1, 1, std::numbers::pi, {30, 35, 40, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = make<Box>(Rectangle{0, 0, 40, 30});
        box->setPosition(c.x, c.y);
        box->setPivotX(c.pivotX);
        box->setPivotY(c.pivotY);
        box->setScaleX(c.scaleX);
        box->setScaleY(c.scaleY);
        box->setRotation(c.rotation);
        auto parent = make<Sprite>();
        parent->addChild(box);
        expectNear(box->bounds(), c.expected);
        // The parent has no transform of its own and no other child, so its bounds must equal the
        // child's.
        expectNear(parent->bounds(), c.expected);
    }
}

TEST(Tree, SpacesConvertBetweenRelativesAndWidthScales) {
    const auto stage = make<Stage>(640, 1136);
    const auto left = make<Sprite>();
    const auto right = make<Sprite>();
    const auto a = make<Box>(Rectangle{0, 0, 10, 10});
    const auto b = make<Box>(Rectangle{0, 0, 10, 10});
    stage->addChild(left);
    stage->addChild(right);
    left->addChild(a);
    right->addChild(b);
    left->setPosition(100, 0);
    left->setScale(2);
    right->setPosition(0, 50);
    a->setPosition(5, 5);

    // Worked from the inside out: (1, 1) plus a's position is (6, 6), doubled by left is (12, 12),
    // and moved by 100 is (112, 12).
    const Point global = a->localToGlobal({1, 1});
    EXPECT_EQ(global, (Point{112, 12}));
    EXPECT_EQ(a->globalToLocal(global), (Point{1, 1}));
    // The way leads up to the shared stage and down again: a's origin is (110, 10) on the stage,
    // and right's offset of 50 is taken off y.
    EXPECT_EQ(a->transformationMatrixTo(b.get()).map({0, 0}), (Point{110, -40}));
    expectNear(a->boundsIn(stage.get()), {110, 10, 20, 20});

    // Width is measured in the parent's space, so 30 over the box's own 10 gives a scale of 3. The
    // doubling by left plays no part.
    a->setWidth(30);
    EXPECT_DOUBLE_EQ(a->scaleX(), 3);
    EXPECT_DOUBLE_EQ(a->width(), 30);
}

TEST(Tree, HitTestsSkipInvisibleAndUntouchableButNotTransparent) {
    const auto stage = make<Stage>(100, 100);
    const auto under = make<Box>(Rectangle{0, 0, 50, 50});
    const auto over = make<Box>(Rectangle{0, 0, 50, 50});
    const auto group = make<Sprite>();
    // Both boxes cover the same area, and the group comes later among the children, so over wins
    // whenever it can be hit.
    stage->addChild(under);
    stage->addChild(group);
    group->addChild(over);

    EXPECT_EQ(stage->hitTest({10, 10}), over);
    over->setAlpha(0);
    EXPECT_EQ(stage->hitTest({10, 10}), over);
    over->setVisible(false);
    EXPECT_EQ(stage->hitTest({10, 10}), under);
    over->setVisible(true);
    // Untouchable applies to the whole subtree: over is still touchable itself, but the hit falls
    // through to under.
    group->setTouchable(false);
    EXPECT_EQ(stage->hitTest({10, 10}), under);
    group->setTouchable(true);

    // A mask limits touches to where it covers; inverted, to where it does not.
    group->setMask(make<Box>(Rectangle{0, 0, 20, 20}));
    EXPECT_EQ(stage->hitTest({10, 10}), over);
    EXPECT_EQ(stage->hitTest({30, 30}), under);
    // The second argument inverts the mask, so the point it covers now misses the group.
    group->setMask(make<Box>(Rectangle{0, 0, 20, 20}), true);
    EXPECT_EQ(stage->hitTest({10, 10}), under);

    // Outside every child, the stage itself; outside the stage, nothing.
    EXPECT_EQ(stage->hitTest({80, 80}), stage);
    EXPECT_EQ(stage->hitTest({120, 10}), nullptr);
}

TEST(Tree, ChildrenByIndexNameAndPath) {
    const auto root = make<Sprite>();
    const auto panel = make<Sprite>();
    const auto ok = make<Sprite>();
    const auto label = make<Box>(Rectangle{});
    panel->setName("panel");
    ok->setName("ok");
    label->setName("label");
    root->addChild(panel);
    panel->addChild(ok);
    ok->addChild(label);

    EXPECT_EQ(root->find("panel/ok/label"), label);
    EXPECT_EQ(root->find("panel/missing/label"), nullptr);
    // The label is not a container, so a path that goes on through it finds nothing instead of
    // failing.
    EXPECT_EQ(root->find("panel/ok/label/deeper"), nullptr);
    EXPECT_TRUE(root->contains(label.get()));
    // The label's parent lies inside root, so accepting root as its child would close a cycle.
    EXPECT_THROW(label->parent()->addChild(root), std::invalid_argument);
    // Root has one child at this point, so index 5 is past the end and is refused rather than
    // clamped.
    EXPECT_THROW(root->addChildAt(make<Sprite>(), 5), std::out_of_range);

    const auto second = make<Sprite>();
    root->addChildAt(second, 0);
    EXPECT_EQ(root->childAt(0), second);
    // Adding a child again moves it to the end: panel shifts to index 0, second lands at 1, and
    // the count stays 2.
    root->addChild(second);
    EXPECT_EQ(root->childAt(1), second);
    EXPECT_EQ(root->numChildren(), 2);
    // Adding to another parent takes it from the first.
    panel->addChild(second);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(second->parent(), panel.get());

    // A child outlives a parent that was let go of without being disposed.
    const auto survivor = make<Sprite>();
    // The temporary parent dies at the end of this statement and must clear the child's parent
    // pointer, or the next lines would follow a dangling one.
    make<Sprite>()->addChild(survivor);
    EXPECT_EQ(survivor->parent(), nullptr);
    // Without a parent this does nothing.
    survivor->removeFromParent();
}

TEST(Tree, PropertiesByNameShareOneTableWithTweens) {
    const auto box = make<Box>(Rectangle{0, 0, 10, 10});
    EXPECT_TRUE(box->setProperty("x", 12.5));
    EXPECT_TRUE(box->setProperty("visible", false));
    EXPECT_TRUE(box->setProperty("name", std::string("ok")));
    EXPECT_TRUE(box->setProperty("blendMode", std::string("add")));
    // A value of the wrong type is refused, not converted, and x keeps its 12.5. Unknown names
    // also return false.
    EXPECT_FALSE(box->setProperty("x", std::string("12")));
    EXPECT_FALSE(box->setProperty("nothing", 1.0));
    EXPECT_EQ(box->x(), 12.5);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->name(), "ok");
    EXPECT_EQ(box->blendMode(), BlendMode::Add);

    // Goes through the width setter, so it shows up as a scale: 20 over the box's 10 is 2.
    EXPECT_TRUE(box->setNumberProperty("width", 20));
    EXPECT_EQ(box->numberProperty("scaleX"), 2);
    // The numeric accessors cover only numeric properties: text reads as no value, and the boolean
    // below is refused.
    EXPECT_EQ(box->numberProperty("name"), std::nullopt);
    EXPECT_FALSE(box->setNumberProperty("visible", 1));

    box->userData()["tweenData"] = {{"time", 1}};
    EXPECT_EQ(box->userData()["tweenData"]["time"], 1);
}

// Colours are integers: a number from a layout or a tween out of their range is clamped, never undefined.
TEST(Tree, NumbersReachIntegerPropertiesRoundedAndClamped) {
    const auto quad = make<Quad>(10, 10);
    // 255.6 shows rounding to the nearest, and 1e20 stops at the largest colour. NaN has no
    // nearest integer and becomes 0.
    const std::vector<std::pair<double, double>> cases = {
        {0x123456, 0x123456}, {255.6, 256}, {-5, 0}, {1e20, 0xFFFFFF}, {NAN, 0}};
    for (const auto& [given, kept] : cases) {
        // Returns true even when the number had to be clamped.
        EXPECT_TRUE(quad->setNumberProperty("color", given));
        EXPECT_EQ(quad->numberProperty("color"), kept) << given;
    }
}

TEST(Tree, EventsBubbleAndStageEventsReachTheWholeSubtree) {
    const auto stage = make<Stage>(100, 100);
    const auto outer = make<Sprite>();
    const auto inner = make<Sprite>();
    const auto leaf = make<Box>(Rectangle{});
    outer->addChild(inner);
    inner->addChild(leaf);
    std::string heard;
    for (const auto& listener : {std::pair{outer, 'o'}, std::pair{inner, 'i'}}) {
        const auto& object = listener.first;
        const char tag = listener.second;
        object->addEventListener("ping", object.get(), [&heard, tag](Event& event) {
            heard += tag;
            // Inner stops the event only when it is itself the target, so events rising from the
            // leaf still pass on to outer.
            if (tag == 'i' && event.target() == event.currentTarget()) event.stopPropagation();
        });
    }
    // From the leaf the event rises through inner and outer, "io". From inner it is stopped there,
    // "i". Without bubbling it stays at the leaf, which does not listen.
    leaf->dispatchEventWith("ping", true);
    inner->dispatchEventWith("ping", true);
    leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(heard, "ioi");
    // A broadcast reaches everyone, even after one of them stopped it for itself.
    heard.clear();
    Event ping("ping");
    outer->broadcastEvent(ping);
    EXPECT_EQ(heard, "oi");
    // Even an immediate stop ends only inner's own part in a broadcast: the leaf below still adds
    // its 'l'.
    inner->addEventListener("pong", inner.get(), [](Event& event) { event.stopImmediatePropagation(); });
    leaf->addEventListener("pong", leaf.get(), [&heard](Event&) { heard += 'l'; });
    Event pong("pong");
    outer->broadcastEvent(pong);
    EXPECT_EQ(heard, "oil");

    int arrivals = 0;
    int departures = 0;
    leaf->addEventListener(Event::ADDED_TO_STAGE, leaf.get(), [&](Event&) { ++arrivals; });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, leaf.get(), [&](Event&) { ++departures; });
    stage->addChild(outer);
    outer->removeFromParent();
    // The leaf is already off the stage here, so this removal counts as no second departure.
    inner->removeChild(leaf.get());
    stage->addChild(leaf);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(departures, 1);
}

TEST(Tree, FramesReachTheListenersOnTheStageInTreeOrderAsTheTreeChanges) {
    const auto display = Display::create(100, 100);
    const auto& stage = display->stage();
    const auto left = make<Sprite>();
    const auto right = make<Sprite>();
    const auto deep = make<Sprite>();
    const auto leaf = make<Box>(Rectangle{});
    std::string heard;
    const auto listen = [&heard](const Ref<DisplayObject>& object, char tag) {
        return object->addEventListener(Event::ENTER_FRAME, object.get(),
                                        [&heard, tag](Event&) { heard += tag; });
    };
    // Listening before they join the stage, at several depths.
    listen(leaf, 'l');
    listen(right, 'r');
    deep->addChild(leaf);
    left->addChild(deep);
    stage->addChild(left);
    stage->addChild(right);
    display->advanceTime(0.016);
    EXPECT_EQ(heard, "lr");

    // Moved between branches: heard once, in its new place; its old branch has no listener left.
    heard.clear();
    // Moves the leaf from deep to right. A parent is heard before its children, so deep in the
    // left branch comes first, then right, then the leaf.
    right->addChild(leaf);
    listen(deep, 'd');
    display->advanceTime(0.016);
    EXPECT_EQ(heard, "drl");
    deep->removeFromParent();
    // The answer covers the whole subtree and must be kept up to date as children leave, not only
    // when listeners are added.
    EXPECT_FALSE(left->mayHearEnterFrame());

    // Off the stage, or disposed with its parent, nothing is heard and nothing is left to walk.
    heard.clear();
    right->removeFromParent();
    display->advanceTime(0.016);
    stage->addChild(right);
    // Disposes the leaf along with right, so neither hears the next frame although right was back
    // on the stage.
    right->dispose();
    display->advanceTime(0.016);
    EXPECT_EQ(heard, "");
    EXPECT_FALSE(stage->mayHearEnterFrame());
    display->dispose();
}

TEST(Tree, ListenersMayTakeApartTheTreeWhileItDispatches) {
    const auto stage = make<Stage>(100, 100);
    const auto parent = make<Sprite>();
    auto first = make<Sprite>();
    auto second = make<Sprite>();
    parent->addChild(first);
    parent->addChild(second);
    stage->addChild(parent);
    // Watches without owning, to show later that nothing keeps the removed child alive.
    const Weak<Sprite> watchFirst = first;
    int secondHeard = 0;
    // The first, on hearing that it leaves, disposes its parent and the rest of the tree with it.
    first->addEventListener(Event::REMOVED_FROM_STAGE, stage.get(), [&](Event&) { parent->dispose(); });
    second->addEventListener(Event::REMOVED_FROM_STAGE, second.get(), [&](Event&) { ++secondHeard; });
    // With the local references gone the tree is the only owner, so first loses its last one while
    // its own removal is being handled.
    first.reset();
    second.reset();
    // Sets off the chain: first hears that it leaves and disposes parent, which takes second off
    // the stage. Second must hear that exactly once.
    parent->removeChildAt(0);

    EXPECT_TRUE(parent->isDisposed());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(watchFirst.expired());
    EXPECT_EQ(secondHeard, 1);

    // A listener that disposes its own object during a bubbling event ends the object's part in it.
    const auto button = make<Sprite>();
    const auto holder = make<Sprite>();
    holder->addChild(button);
    int holderHeard = 0;
    button->addEventListener(Event::TRIGGERED, button.get(), [&](Event&) { button->dispose(); });
    // Fails the test if it runs: disposing the button must silence its remaining listeners, even
    // in the dispatch already under way.
    button->addEventListener(Event::TRIGGERED, button.get(), [&](Event&) { ADD_FAILURE(); });
    holder->addEventListener(Event::TRIGGERED, holder.get(), [&](Event&) { ++holderHeard; });
    button->dispatchEventWith(Event::TRIGGERED, true);
    // The event still bubbles to the holder, although the button has left it by then.
    EXPECT_EQ(holderHeard, 1);
    EXPECT_EQ(holder->numChildren(), 0);
    // Disposing an object a second time must do no harm.
    button->dispose();
}

}  // namespace
}  // namespace zubrix
