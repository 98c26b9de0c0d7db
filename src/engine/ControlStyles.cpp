#include "engine/ControlStyles.h"

#include "platform/controls/Direction.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Quad.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

constexpr double THUMB_LENGTH = 15;
constexpr double THUMB_BREADTH = 30;
constexpr double THUMB_DOWN_GROWTH = 4;
constexpr double TRACK_LENGTH = 100;
constexpr double TRACK_BREADTH = 8;

// Width and height of a part that is `length` along the slider and `breadth` across it.
Ref<Quad> part(Direction direction, double length, double breadth, std::uint32_t color) {
    return direction == Direction::Horizontal ? make<Quad>(length, breadth, color)
                                              : make<Quad>(breadth, length, color);
}

}  // namespace

void ControlStyles::install() {
    Control::setGlobalStyle<PushButton>([](PushButton& button) {
        // A button that is given no size keeps to its label: a stretched skin would hide what it sizes to.
        if (button.hasExplicitWidth() && button.hasExplicitHeight()) {
            button.setDefaultSkin(make<Quad>(BUTTON_SKIN_SIZE, BUTTON_SKIN_SIZE, BUTTON_UP));
            button.setSkin(ButtonState::Down, make<Quad>(BUTTON_SKIN_SIZE, BUTTON_SKIN_SIZE, BUTTON_DOWN));
        }
        // An ASCII label draws in the one bitmap font that all of them share, made at the first; a label
        // with other characters has a font of its own, as any colour text field.
        if (!button.hasLabelFactory())
            button.setLabelFactory([] {
                auto field = make<ColorTextField>(0, 0, "", LABEL_FONT, LABEL_SIZE, LABEL_COLOR);
                field->setBasefont(LABEL_FONT);
                field->setAutoSize(TextAutoSize::Both);
                return Ref<DisplayObject>(field);
            });
        button.setPaddingBottom(BUTTON_PADDING_BOTTOM);
        button.setScaleWhenDown(BUTTON_SCALE_WHEN_DOWN);
    });
    Control::setGlobalStyle<TextInput>([](TextInput& input) {
        if (input.explicitWidth() == 0) input.setWidth(INPUT_WIDTH);
        if (input.explicitHeight() == 0) input.setHeight(INPUT_HEIGHT);
        input.setBackgroundSkin(make<Quad>(input.explicitWidth(), input.explicitHeight()));
        // The language's own faces stand in for "std" where it has no glyphs.
        if (!input.hasTextFactory())
            input.setTextFactory([] {
                auto field = make<ColorTextField>(0, 0, "", INPUT_FONT, INPUT_FONT_SIZE, INPUT_COLOR, true);
                field->setBasefont(INPUT_FONT);
                return Ref<DisplayObject>(field);
            });
    });
    Control::setGlobalStyle<Slider>([](Slider& slider) {
        const auto direction = slider.direction();
        slider.setThumbSkin(part(direction, THUMB_LENGTH, THUMB_BREADTH, THUMB));
        slider.setThumbDownSkin(
            part(direction, THUMB_LENGTH + THUMB_DOWN_GROWTH, THUMB_BREADTH + THUMB_DOWN_GROWTH, THUMB_DOWN));
        slider.setTrackSkin(part(direction, TRACK_LENGTH, TRACK_BREADTH, TRACK));
        slider.setTrackDownSkin(part(direction, TRACK_LENGTH, TRACK_BREADTH, TRACK_DOWN));
    });
}

}  // namespace zubrix
