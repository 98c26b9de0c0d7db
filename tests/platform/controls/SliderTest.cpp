#include "StageFixture.h"
#include "platform/controls/Slider.h"

namespace zubrix {
namespace {

class SliderTest : public testing::StageFixture {
protected:
    // A 10 x 10 thumb on a track of 110 x 10, or 10 x 110 upright: 100 points of travel.
    Ref<Slider> place(Direction direction) {
        auto slider = make<Slider>();
        slider->setDirection(direction);
        slider->setMaximum(100);
        auto thumb = make<Control>();
        thumb->setSize(10, 10);
        slider->setThumbSkin(thumb);
        const bool horizontal = direction == Direction::Horizontal;
        slider->setSize(horizontal ? 110 : 10, horizontal ? 10 : 110);
        stage->addChild(slider);
        return slider;
    }
};

TEST_F(SliderTest, FollowsTheFingerAlongEitherAxis) {
    struct Case {
        Direction direction;
        Point press;
        Point release;
        double step;
        double value;
    };
    const Case cases[] = {
        // A press on the thumb drags it by where it was held.
        {Direction::Horizontal, {2, 5}, {52, 5}, 0, 50},
        // A press on the track centres the thumb there, then drags.
        {Direction::Horizontal, {35, 5}, {35, 5}, 0, 30},
        {Direction::Horizontal, {35, 5}, {400, 5}, 0, 100},
        {Direction::Horizontal, {38, 5}, {38, 5}, 25, 25},
        // Upright, the value grows upwards.
        {Direction::Vertical, {5, 85}, {5, 85}, 0, 20},
        {Direction::Vertical, {5, 85}, {5, -50}, 0, 100},
    };
    for (const auto& c : cases) {
        const auto slider = place(c.direction);
        slider->setStep(c.step);
        int changes = 0;
        slider->addEventListener(Event::CHANGE, slider.get(), [&](Event&) { ++changes; });
        drag(c.press, c.release, 4);
        EXPECT_TRUE(slider->isDragging());
        up(c.release);
        EXPECT_FALSE(slider->isDragging());
        EXPECT_NEAR(slider->value(), c.value, 1e-9) << c.press.x << "," << c.press.y;
        EXPECT_EQ(changes > 0, c.value != 0);
        slider->removeFromParent(true);
    }
}

TEST_F(SliderTest, KeepsItsValueInTheRange) {
    const auto slider = place(Direction::Horizontal);
    slider->setValue(250);
    EXPECT_EQ(slider->value(), 100);
    slider->setMaximum(40);
    EXPECT_EQ(slider->value(), 40);
    slider->validate();
    EXPECT_EQ(slider->childAt(0)->x(), 100);
}

}  // namespace
}  // namespace zubrix
