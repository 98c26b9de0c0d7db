/*
 * Turns display objects into bitmaps or textures while keeping their dynamic parts, such as
 * buttons and particles, live. The dynamic objects are hidden, the rest is drawn, and they are
 * shown again. For a bitmap they can be recorded with matrix and alpha, which renderDrawCache()
 * later uses to draw them over the cached picture; for a texture they are moved into the new
 * sprite above the image. Each hiding walk has a showing walk that takes the same path.
 */
#include "engine/ImageUtil.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Button.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "toolkit/display/Particle.h"

namespace zubrix {
namespace {

// Hides the dynamic objects under a container and records how to draw each relative to the root.
// Alpha is the product of the containers in between: a child inside two containers of 0.5 gets
// 0.25. The root's own alpha and the object's own are left out.
void hideDynamics(const DisplayObjectContainer& container, const DisplayObject& root, double alpha,
                  std::vector<ImageUtil::DynamicEntry>* dynamics) {
    for (const auto& child : container.children()) {
        // Tested before the container case, so a dynamic container is taken whole and its children
        // are not visited.
        if (ImageUtil::isDynamicObject(*child)) {
            child->setVisible(false);
            if (dynamics) dynamics->push_back({child, alpha, child->transformationMatrixTo(&root)});
        } else if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
            hideDynamics(*inner, root, alpha * child->alpha(), dynamics);
        }
    }
}

void showDynamics(const DisplayObjectContainer& container) {
    for (const auto& child : container.children()) {
        if (ImageUtil::isDynamicObject(*child))
            child->setVisible(true);
        else if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get()))
            showDynamics(*inner);
    }
}

// The texture copy's walk: only sprites are entered.
void hideDynamicsInSprites(const Sprite& sprite, std::vector<Ref<DisplayObject>>* dynamics) {
    for (const auto& child : sprite.children()) {
        if (ImageUtil::isDynamicObject(*child)) {
            child->setVisible(false);
            if (dynamics) dynamics->push_back(child);
        } else if (const auto* inner = dynamic_cast<const Sprite*>(child.get())) {
            hideDynamicsInSprites(*inner, dynamics);
        }
    }
}

void showDynamicsInSprites(const Sprite& sprite) {
    for (const auto& child : sprite.children()) {
        if (ImageUtil::isDynamicObject(*child))
            child->setVisible(true);
        else if (const auto* inner = dynamic_cast<const Sprite*>(child.get()))
            showDynamicsInSprites(*inner);
    }
}

// With a list, the hidden objects are collected and shown again from it; without one, a second
// walk finds them.
void drawWithoutDynamics(RenderTexture& target, Sprite& sprite, std::vector<Ref<DisplayObject>>* dynamics) {
    hideDynamicsInSprites(sprite, dynamics);
    target.draw(sprite);
    if (dynamics) {
        for (const auto& object : *dynamics) object->setVisible(true);
    } else {
        showDynamicsInSprites(sprite);
    }
}

// Draws the bitmap through a glow filter. The result has the source's size, so a glow that reaches
// past the edge is cut off and the source needs a margin for it.
Bitmap glowed(const Bitmap& source, std::uint32_t color, double alpha, double blur, double strength) {
    auto image = make<Image>(Texture::fromBitmap(source, 1, true, false));
    image->setFilter(make<GlowFilter>(color, alpha, blur, strength));
    auto result = Display::drawToBitmap(*image, source.width(), source.height());
    image->dispose();
    return result;
}

}  // namespace

bool ImageUtil::isDynamicObject(const DisplayObject& object) {
    return object.isDynamic() || dynamic_cast<const Button*>(&object) != nullptr ||
           dynamic_cast<const Particle*>(&object) != nullptr;
}

// A size of 0 or less means the sprite's own, rounded down: 120.7 becomes 120.
Bitmap ImageUtil::convertToBitmapData(DisplayObject& sprite, int width, int height,
                                      std::vector<DynamicEntry>* dynamics) {
    if (width <= 0) width = static_cast<int>(std::floor(sprite.width()));
    if (height <= 0) height = static_cast<int>(std::floor(sprite.height()));
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&sprite);
    // Measuring comes first, while the dynamic objects are still visible.
    if (container) hideDynamics(*container, sprite, 1, dynamics);
    const auto picture = copyAsBitmapData(sprite, width, height);
    if (dynamics) {
        for (const auto& entry : *dynamics) entry.obj->setVisible(true);
    } else if (container) {
        showDynamics(*container);
    }
    return picture;
}

Bitmap ImageUtil::copyAsBitmapData(DisplayObject& sprite, int width, int height) {
    // There is nothing to draw, so an empty bitmap is returned; a sprite 0.4 wide, measured by the
    // caller above, ends here.
    if (width < 1 || height < 1) return Bitmap(std::max(width, 0), std::max(height, 0));
    return Display::drawToBitmap(sprite, width, height);
}

void ImageUtil::renderDrawCache(Painter& painter, double alpha, DisplayObject& drawCache,
                                const std::vector<DynamicEntry>* drawCacheObjects) {
    painter.drawObjectAt(drawCache, Matrix{}, 1);
    if (!drawCacheObjects) return;
    // The matrix is the one recorded when the cache was made, but the object's alpha is read now.
    // An object that fades is followed; one that moves needs a new cache.
    for (const auto& entry : *drawCacheObjects)
        painter.drawObjectAt(*entry.obj, entry.matrix, entry.alpha * entry.obj->alpha() * alpha);
}

Ref<Sprite> ImageUtil::convertToTexture(const Ref<Sprite>& sprite, int width, int height) {
    const Stage* stage = sprite->stage();
    // On a stage the default is the stage's size, otherwise the sprite's own. Both are raised to
    // at least 1 for the texture.
    if (width <= 0) width = static_cast<int>(stage ? stage->stageWidth() : std::floor(sprite->width()));
    if (height <= 0) height = static_cast<int>(stage ? stage->stageHeight() : std::floor(sprite->height()));
    const auto texture = RenderTexture::create(std::max(width, 1), std::max(height, 1));
    // The handler holds the source, which does not hold the copy, so there is no cycle.
    texture->setRestoreHandler([weak = Weak<RenderTexture>(texture), sprite] {
        if (const auto target = weak.lock()) {
            target->clear();
            // No list is passed, since the dynamic objects collected below have moved to the copy
            // by the time a restore is needed.
            drawWithoutDynamics(*target, *sprite, nullptr);
        }
    });
    std::vector<Ref<DisplayObject>> dynamics;
    drawWithoutDynamics(*texture, *sprite, &dynamics);

    const auto result = make<Sprite>();
    result->addChild(make<Image>(texture));
    for (const auto& object : dynamics) {
        // Has to be read before the removal, because the global place depends on the parents that
        // the object is about to lose.
        const Point place = object->localToGlobal({0, 0});
        object->removeFromParent();
        object->setPosition(place.x, place.y);
        result->addChild(object);
    }
    return result;
}

Ref<RenderTexture> ImageUtil::renderToTexture(int width, int height,
                                              const std::vector<Ref<DisplayObject>>& objects) {
    const auto texture = RenderTexture::create(std::max(width, 1), std::max(height, 1));
    texture->drawBundled([&] {
        // Drawn in list order, so later objects cover earlier ones.
        for (const auto& object : objects) texture->draw(*object);
    });
    return texture;
}

Bitmap ImageUtil::makeOutlineFilterBitmapData(const Bitmap& source, std::uint32_t outColor, double outAlpha,
                                              double outWidth, double outStrength, std::uint32_t inColor,
                                              double inAlpha, double inWidth, double inStrength) {
    if (source.width() < 1 || source.height() < 1) return source;
    // The inner glow is drawn first and the outer one is then applied to that result, so it
    // surrounds picture and inner glow together.
    const auto inner = glowed(source, inColor, inAlpha, inWidth, inStrength);
    return glowed(inner, outColor, outAlpha, outWidth, outStrength);
}

}  // namespace zubrix
