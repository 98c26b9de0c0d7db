#pragma once

#include <optional>

#include "platform/core/CodeOrigin.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/Owned.h"

namespace zubrix {

class Bitmap;
class GpuTexture;

// A picture to draw: a region of a GL texture, measured in points (pixels divided by `scale`). A region
// may be trimmed: `frame` then places it inside the untrimmed picture, whose size width() and height()
// report, as atlases do.
//
// Disposing a texture that made its GL texture frees it; regions of it show nothing from then on.
class Texture : public Object {
    // Only its owner frees it (Owned, disposeAsOwner); see platform/core/Owned.h.
    using Object::dispose;

public:
    // `region` in pixels of the GL texture; `frame` in points, relative to the region's top left.
    Texture(Ref<GpuTexture> gpu, const Rectangle& region, std::optional<Rectangle> frame, double scale,
            bool owner);

    // With `keepSource`, the texture keeps the bitmap, and its picture survives a lost GPU context.
    // `origin`, the caller's line, is what the developer read-out of live textures shows.
    static Ref<Texture> fromBitmap(const Bitmap& bitmap, double scale = 1, bool smoothing = true,
                                   bool keepSource = true, CodeOrigin origin = CodeOrigin::here());
    // Transparent, of that size in points.
    static Ref<Texture> empty(double width, double height, double scale = 1,
                              CodeOrigin origin = CodeOrigin::here());
    // A part of another texture; `region` in that texture's points.
    static Ref<Texture> region(const Ref<Texture>& parent, const Rectangle& region,
                               std::optional<Rectangle> frame = std::nullopt);

    const Ref<GpuTexture>& gpu() const { return gpu_; }
    double width() const;
    double height() const;
    double scale() const { return scale_; }
    const std::optional<Rectangle>& frame() const { return frame_; }
    // In pixels of the GL texture.
    const Rectangle& pixelRegion() const { return region_; }
    // The GL texture coordinates of a point of the region, from (0, 0) at its top left to (1, 1).
    Point uv(double u, double v) const;

    // The region's pixels, not premultiplied.
    Bitmap toBitmap() const;

protected:
    void onDispose() override;

private:
    Ref<GpuTexture> gpu_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
    double scale_;
    bool owner;
};

}  // namespace zubrix
