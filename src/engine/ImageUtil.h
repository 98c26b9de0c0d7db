#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

class Bitmap;
class DisplayObject;
class Painter;
class RenderTexture;
class Sprite;

// Parts of the display tree turned into pixels: snapshots that leave the dynamic objects out and draw them
// live over the picture, copies into render textures, and outlined bitmaps.
//
// An object is dynamic when its `dynamic` flag is set, or it is a button of the display framework or a
// particle emitter; it is taken whole, its children unexamined. The root of a snapshot is never left out.
class ImageUtil {
public:
    // One dynamic object of a snapshot: where it stood, and the product of the alphas of the containers
    // between the snapshot's root and it (neither of the two), at snapshot time.
    struct DynamicEntry {
        Ref<DisplayObject> obj;
        double alpha = 1;
        // From the object's space to the root's.
        Matrix matrix;
    };

    ImageUtil() = delete;

    // The object's content in its own space, one pixel a point, on transparent black, with the dynamic
    // objects left out and listed in `dynamics` when given. A width or height of 0 or less takes the
    // object's own, cut to whole points. Dynamic objects are visible afterwards, whatever they were before.
    static Bitmap convertToBitmapData(DisplayObject& sprite, int width = 0, int height = 0,
                                      std::vector<DynamicEntry>* dynamics = nullptr);
    // Everything under the object, dynamic objects included.
    static Bitmap copyAsBitmapData(DisplayObject& sprite, int width, int height);

    // Draws a snapshot's image in the painter's current state, which is the cached object's, then each
    // dynamic object above it in list order, where it stood at snapshot time, with its own alpha of now
    // times `alpha`. The state already holds the cached object's alpha, so 1 draws them as the tree would.
    static void renderDrawCache(Painter& painter, double alpha, DisplayObject& drawCache,
                                const std::vector<DynamicEntry>* drawCacheObjects);

    // A new sprite: an image of the sprite drawn into a render texture of width x height points (0 or less:
    // the stage's, or the sprite's own off a stage), then the dynamic objects, moved out of the sprite to
    // their stage positions. The texture draws the sprite again after the GPU context comes back.
    static Ref<Sprite> convertToTexture(const Ref<Sprite>& sprite, int width = 0, int height = 0);
    // The objects drawn in order, each with its placement in its parent; nothing is redrawn after a lost
    // context.
    static Ref<RenderTexture> renderToTexture(int width, int height,
                                              const std::vector<Ref<DisplayObject>>& objects);

    // The source with a tight glow of `inColor`, and around that a glow of `outColor`, both cut to the
    // source's size. The source is not changed.
    static Bitmap makeOutlineFilterBitmapData(const Bitmap& source, std::uint32_t outColor, double outAlpha,
                                              double outWidth, double outStrength,
                                              std::uint32_t inColor = 0xFFFFFF, double inAlpha = 1,
                                              double inWidth = 8, double inStrength = 10);

    static bool isDynamicObject(const DisplayObject& object);
};

}  // namespace zubrix
