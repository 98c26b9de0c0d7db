#include "ui/TutorialFrame.h"

#include <nlohmann/json.hpp>

#include "engine/TextureCollector.h"
#include "engine/TweenAnimator.h"
#include "platform/core/Geometry.h"
#include "platform/display/Texture.h"

namespace zubrix {

TutorialFrame::TutorialFrame(double x, double y, double width, double height)
    : Image(nullptr), frameX(x), frameY(y), frameWidth(width), frameHeight(height) {}

void TutorialFrame::init() {
    Image::init();
    setTouchable(false);
    TextureCollector::loadTexture(TEXTURE, false,
                                  whileAlive([this](Ref<Texture> texture) { arrive(texture); }));
}

void TutorialFrame::arrive(Ref<Texture> texture) {
    if (!texture) return;
    setTexture(std::move(texture));
    // The frame was made without a picture, so it takes the picture's size before it is stretched.
    readjustSize();
    setScale9Grid(Rectangle{GRID_X, GRID_Y, GRID_SIZE, GRID_SIZE});
    // The picture is open in the middle: only the band pulses, not the control that it frames.
    setHollow(true);
    setX(frameX);
    setY(frameY);
    setWidth(frameWidth);
    setHeight(frameHeight);
    const nlohmann::json pulse = {
        {"time", PULSE_SECONDS},
        {"from", {{"alpha", PULSE_FROM}}},
        {"properties", {{"alpha", 1}, {"transition", "linear"}, {"repeatCount", 0}, {"reverse", true}}}};
    TweenAnimator::startPrimevally(refOf(this), refOf(this), pulse);
}

}  // namespace zubrix
