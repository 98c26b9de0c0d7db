#pragma once

#include "platform/core/Object.h"
#include "platform/display/Sprite.h"

namespace zubrix {

// The bars' share of a shade that a scene lays over itself: the bars lie above the scene, so a shade in it
// stops at the design area while the bars beside it stay bright. This one covers what lies outside the
// design area, in the shade's colour, and follows it frame by frame.
//
// What a caller can rely on:
// - Its alpha is the shade's as drawn, its own and its parents' fades included, and it shows only while
//   the shade and the bars do.
// - Once the shade has left the stage or been disposed, it takes itself off and is disposed.
class BarShade : public Sprite {
public:
    BarShade(const Ref<DisplayObject>& shade, std::uint32_t colour) : shade(shade), colour(colour) {}

protected:
    void init() override;

private:
    void follow();

    Weak<DisplayObject> shade;
    std::uint32_t colour;
};

}  // namespace zubrix
