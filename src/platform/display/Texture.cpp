/*
 * Presents rectangles of a GL texture as pictures measured in points. fromBitmap() and empty()
 * create a GL texture together with a Texture that owns it, while region() makes further views
 * that share it without owning it. The rectangle is kept in pixels, and the scale converts it when
 * a size is asked for.
 */
#include "platform/display/Texture.h"

#include <cmath>
#include <stdexcept>

#include "platform/display/GpuTexture.h"
#include "platform/runtime/Bitmap.h"

namespace zubrix {

Texture::Texture(Ref<GpuTexture> gpu, const Rectangle& region, std::optional<Rectangle> frame, double scale,
                 bool owner)
    : gpu_(std::move(gpu)), region_(region), frame_(frame), scale_(scale), owner(owner) {
    if (!gpu_) throw std::invalid_argument("a texture needs a GL texture");
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0)) throw std::invalid_argument("a texture's scale must be positive");
}

Ref<Texture> Texture::fromBitmap(const Bitmap& bitmap, double scale, bool smoothing, bool keepSource,
                                 CodeOrigin origin) {
    auto gpu = GpuTexture::fromBitmap(bitmap, smoothing, keepSource, origin);
    const Rectangle all{0, 0, double(gpu->width()), double(gpu->height())};
    return make<Texture>(std::move(gpu), all, std::nullopt, scale, true);
}

Ref<Texture> Texture::empty(double width, double height, double scale, CodeOrigin origin) {
    // Whole pixels, rounded up and at least 1. A width of 10.5 at scale 1 allocates 11 pixels, but
    // the region stays 10.5 wide, and width() reports that.
    const int pixelsWide = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int pixelsHigh = std::max(1, static_cast<int>(std::ceil(height * scale)));
    auto gpu = make<GpuTexture>(pixelsWide, pixelsHigh);
    gpu->setOrigin(origin);
    return make<Texture>(std::move(gpu), Rectangle{0, 0, width * scale, height * scale}, std::nullopt, scale,
                         true);
}

Ref<Texture> Texture::region(const Ref<Texture>& parent, const Rectangle& region,
                             std::optional<Rectangle> frame) {
    const double s = parent->scale_;
    // Adds the parent's own offset, so regions of regions work: x = 10 at scale 2 in a parent that
    // starts at pixel 100 gives pixel 120.
    const Rectangle pixels{parent->region_.x + region.x * s, parent->region_.y + region.y * s,
                           region.width * s, region.height * s};
    return make<Texture>(parent->gpu_, pixels, frame, s, false);
}

double Texture::width() const {
    return frame_ ? frame_->width : region_.width / scale_;
}

double Texture::height() const {
    return frame_ ? frame_->height : region_.height / scale_;
}

Point Texture::uv(double u, double v) const {
    // Runs over the region, not the whole GL texture: for a region at x = 64, 32 wide, in a
    // texture of 256, u = 0.5 gives 80 / 256 = 0.3125.
    return {(region_.x + u * region_.width) / gpu_->width(),
            (region_.y + v * region_.height) / gpu_->height()};
}

Bitmap Texture::toBitmap() const {
    // Reads back the whole GL texture, however small the region.
    const Bitmap all = gpu_->read();
    const int left = static_cast<int>(std::lround(region_.x));
    const int top = static_cast<int>(std::lround(region_.y));
    Bitmap part(static_cast<int>(std::lround(region_.width)), static_cast<int>(std::lround(region_.height)));
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) part.setPixel(x, y, all.pixel(left + x, top + y));
    }
    return part;
}

void Texture::onDispose() {
    if (owner) disposeAsOwner(*gpu_);
    Object::onDispose();
}

}  // namespace zubrix
