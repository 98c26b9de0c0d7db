#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace zubrix {

// The help balloon shown while the player presses a control that carries a help text: the layout
// "BalloonHelp" (a body "imgBG", a character "imgCat" and the text "txtMsg"), grown to fit the text,
// centred on the design area and placed above the control, or below it where there is no room above.
// Its layout arrives after construction; a balloon closed before then shows nothing.
class BalloonHelp : public Sprite {
public:
    static constexpr const char* LAYOUT = "BalloonHelp";
    // Between the balloon and the control.
    static constexpr double GAP = 15;
    // Below the text in its field.
    static constexpr double TEXT_PADDING = 20;

    // `y` is the control's top edge on the stage, `objectHeight` its height.
    BalloonHelp(std::string message, double y, double objectHeight)
        : message(std::move(message)), controlY(y), controlHeight(objectHeight) {}

    // Builds the layout once, so that its textures and data are ready before the first balloon.
    static void setup();

    // Unfolds the balloon vertically.
    void show();

protected:
    void init() override;

private:
    void build(const Ref<DisplayObject>& root);

    std::string message;
    double controlY;
    double controlHeight;
};

}  // namespace zubrix
