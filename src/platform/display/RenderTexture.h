#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Callback.h"
#include "platform/core/CodeOrigin.h"
#include "platform/display/Texture.h"

namespace zubrix {

class DisplayObject;

// A texture that display objects are drawn into; it starts transparent. Made with the window's context
// current; draw() may be called inside or outside a frame's drawing.
//
// A lost GPU context takes the picture with it: after the context is restored the texture is transparent
// again, and then calls its restore handler, which may draw it anew.
class RenderTexture : public Texture {
public:
    // Throws std::invalid_argument for a size below one pixel or above Bitmap::MAX_SIDE.
    static Ref<RenderTexture> create(double width, double height, double scale = 1,
                                     CodeOrigin origin = CodeOrigin::here());

    RenderTexture(Ref<GpuTexture> gpu, double width, double height, double scale);

    // Draws the object with its transformation relative to its parent, or with `matrix` in its place,
    // and with its alpha times `alpha`.
    void draw(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, double alpha = 1);
    // Groups several draw() calls into one batch.
    void drawBundled(const Callback& drawing);
    void clear(std::uint32_t color = 0, double alpha = 0);

    void setRestoreHandler(Callback handler);

private:
    void begin();
    void end();

    int bundling = 0;
};

}  // namespace zubrix
