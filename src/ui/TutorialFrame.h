#pragma once

#include "platform/display/Image.h"

namespace zubrix {

// The pulsing frame that marks a control the player has not used yet. It takes no touches; its owner
// shows, hides and removes it. Until its picture has loaded it draws nothing.
class TutorialFrame : public Image {
public:
    static constexpr const char* TEXTURE = "tutorial1@bg_game02_waku02";
    // The picture's nine-slice centre, which keeps the corners unscaled.
    static constexpr double GRID_X = 19;
    static constexpr double GRID_Y = 19;
    static constexpr double GRID_SIZE = 25;
    static constexpr double PULSE_FROM = 0.3;
    static constexpr double PULSE_SECONDS = 0.5;

    // The frame's place and size in its parent's coordinates.
    TutorialFrame(double x, double y, double width, double height);

protected:
    void init() override;

private:
    void arrive(Ref<Texture> texture);

    double frameX, frameY, frameWidth, frameHeight;
};

}  // namespace zubrix
