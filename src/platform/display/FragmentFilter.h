#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class GpuTexture;
class Painter;

// Draws an object through GPU passes: the object goes into a texture of its bounds (plus padding()), the
// passes turn that into layers, and the layers are drawn where the object stands. A filter may be shared
// by several objects. `resolution` scales the textures' pixels per point.
//
// While neither the object (its changeStamp()) nor the filter nor the pixels of a texture that the object
// was drawn from change, and the object is drawn at the same scale, the layers of the last frame are drawn
// again without the passes: a still screen under a blur costs one blur, not one a frame.
class FragmentFilter : public Object {
public:
    double resolution() const { return resolution_; }
    void setResolution(double resolution);

    // Called by the painter in place of drawing the object itself.
    void draw(Painter& painter, DisplayObject& object);
    // After a drawn frame: a frame that drew no filter lets the textures that filters drew into go, so that a
    // filter that has left the screen does not keep them; what an object that this frame did not draw had
    // kept goes too.
    static void endFrame();

protected:
    // A setting of the filter changed: what it drew before no longer stands.
    void changed();

    struct Layer {
        Ref<GpuTexture> texture;
        Point offset;
    };

    // Space that the passes need around the object, in points.
    virtual double padding() const { return 0; }
    // The object's picture, premultiplied; `pixelsPerPoint` of the textures. The layers are drawn in order.
    virtual std::vector<Layer> process(const Ref<GpuTexture>& source, double pixelsPerPoint) = 0;

    // Passes for subclasses; each gives a texture of the source's size, reused once nobody holds it.
    static Ref<GpuTexture> blur(const Ref<GpuTexture>& source, double blurXPixels, double blurYPixels);
    // Every pixel takes `color` (0xRRGGBB) with the source's alpha times `alpha` times `strength`.
    static Ref<GpuTexture> tint(const Ref<GpuTexture>& source, std::uint32_t color, double alpha,
                                double strength);
    // A 4 x 5 matrix over straight RGBA from 0 to 1, row by row, as in ColorMatrixFilter.
    static Ref<GpuTexture> transformColors(const Ref<GpuTexture>& source,
                                           const std::array<double, 20>& matrix);

private:
    // The layers drawn for the object, from what the filter kept or from the passes.
    std::vector<Layer> layersOf(Painter& painter, DisplayObject& object, const Rectangle& area, double scale,
                                int width, int height);

    double resolution_ = 1;
    std::uint64_t version = 0;
};

}  // namespace zubrix
