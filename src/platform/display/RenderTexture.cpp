/*
 * Draws display objects into a texture by making its framebuffer the shared painter's target for a
 * while. Each drawing method brackets its work with begin() and end(), which nest by a count, so
 * calls inside drawBundled() share one target. The outermost end() restores the painter and
 * requests a redraw.
 */
#include "platform/display/RenderTexture.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Painter.h"
#include "platform/display/Redraw.h"

namespace zubrix {

Ref<RenderTexture> RenderTexture::create(double width, double height, double scale, CodeOrigin origin) {
    // Part of a pixel takes a whole one: width 10.2 at scale 2 is 20.4, so 21 pixels, while the
    // texture's region stays 20.4 wide.
    auto gpu = make<GpuTexture>(std::max(1, static_cast<int>(std::ceil(width * scale))),
                                std::max(1, static_cast<int>(std::ceil(height * scale))));
    gpu->setOrigin(origin);
    return make<RenderTexture>(std::move(gpu), width, height, scale);
}

RenderTexture::RenderTexture(Ref<GpuTexture> gpu, double width, double height, double scale)
    : Texture(std::move(gpu), {0, 0, width * scale, height * scale}, std::nullopt, scale, true) {}

void RenderTexture::begin() {
    if (bundling++ > 0) return;
    auto& painter = Painter::shared();
    auto& g = *gpu();
    // The view is the pixel size over the scale, not the asked size: 21 pixels at scale 2 span
    // 10.5 points, so that a point stays exactly two pixels.
    painter.pushTarget({g.framebuffer(),
                        g.width(),
                        g.height(),
                        {0, 0, double(g.width()), double(g.height())},
                        {0, 0, g.width() / scale(), g.height() / scale()},
                        true});
    painter.pushState();
    // A fresh state keeps the matrix, alpha and blend mode of a drawing already under way out of
    // this picture.
    painter.state() = {};
}

void RenderTexture::end() {
    if (--bundling > 0) return;
    auto& painter = Painter::shared();
    // Undoes begin() in reverse order, so the interrupted drawing finds its own state and target
    // again.
    painter.popState();
    painter.popTarget();
    Redraw::request();
}

void RenderTexture::draw(DisplayObject& object, std::optional<Matrix> matrix, double alpha) {
    begin();
    auto& painter = Painter::shared();
    if (matrix)
        painter.drawObjectAt(object, *matrix, object.alpha() * alpha);
    else
        painter.drawObjectAt(object, object.transformationMatrix(), object.alpha() * alpha);
    end();
}

void RenderTexture::drawBundled(const Callback& drawing) {
    begin();
    // Ends the bundle also when the drawing throws.
    struct Ender {
        RenderTexture* texture;
        ~Ender() { texture->end(); }
    } ender{this};
    drawing();
}

void RenderTexture::clear(std::uint32_t color, double alpha) {
    begin();
    Painter::shared().clear(color, alpha);
    end();
}

void RenderTexture::setRestoreHandler(Callback handler) {
    gpu()->setRestoreHandler([handler = std::move(handler)](GpuTexture&) { call(handler); });
}

}  // namespace zubrix
