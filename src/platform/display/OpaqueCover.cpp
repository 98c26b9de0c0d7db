#include "platform/display/OpaqueCover.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace zubrix {
namespace {

bool encloses(const Rectangle& outer, const Rectangle& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

// Blend modes that draw an opaque pixel as it is.
bool replacesWhatIsUnder(BlendMode mode) {
    return mode == BlendMode::Normal || mode == BlendMode::None;
}

// From the last drawn to the first, as the painter would draw `object` under `parent`.
const DisplayObject* search(const DisplayObject& object, const Matrix& parent, BlendMode inherited,
                            const Rectangle& area) {
    if (!object.isVisible() || object.alpha() < 1 || object.mask() || object.filter()) return nullptr;
    const BlendMode blend = object.blendMode() == BlendMode::Auto ? inherited : object.blendMode();
    if (!replacesWhatIsUnder(blend)) return nullptr;
    const Matrix matrix = parent * object.transformationMatrix();
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        const auto* sprite = dynamic_cast<const Sprite*>(container);
        if (sprite && sprite->clipRect() && !encloses(matrix.mapBounds(*sprite->clipRect()), area))
            return nullptr;
        // Reverse iterators rather than a reversed view, which clang cannot read in this standard library.
        const auto& children = container->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (const auto* cover = search(**child, matrix, blend, area)) return cover;
        }
    }
    const auto opaque = object.opaqueArea();
    // A turned or skewed rectangle would need its corners tested; covers are upright in practice.
    if (!opaque || matrix.b != 0 || matrix.c != 0 || !encloses(matrix.mapBounds(*opaque), area))
        return nullptr;
    return &object;
}

}  // namespace

const DisplayObject* findOpaqueCover(const DisplayObject& root, const Rectangle& area) {
    return search(root, {}, BlendMode::Normal, area);
}

}  // namespace zubrix
