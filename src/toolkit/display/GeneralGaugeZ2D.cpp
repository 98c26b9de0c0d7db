/*
 * Width and height go to the image's local size one axis at a time, each followed by a redraw
 * request, while the nine-slice grid is handed straight to the image.
 */
#include "toolkit/display/GeneralGaugeZ2D.h"

#include "platform/display/Image.h"

namespace zubrix {

const PropertyTable& GeneralGaugeZ2D::propertyTable() {
    using G = GeneralGaugeZ2D;
    // The getters read the image's local size, so a property gives back the size set here, not one
    // scaled with the gauge.
    static const PropertyTable table =
        PropertyTable(GeneralGauge::propertyTable())
            .number<G>(
                "width", [](const G& gauge) { return gauge.image().localWidth(); }, &G::setWidth)
            .number<G>(
                "height", [](const G& gauge) { return gauge.image().localHeight(); }, &G::setHeight);
    return table;
}

void GeneralGaugeZ2D::setWidth(double width) {
    if (width <= 0) return;
    image().setLocalSize(width, image().localHeight());
    requireRedraw();
}

void GeneralGaugeZ2D::setHeight(double height) {
    if (height <= 0) return;
    image().setLocalSize(image().localWidth(), height);
    requireRedraw();
}

std::optional<Rectangle> GeneralGaugeZ2D::scale9Grid() const {
    return image().scale9Grid();
}

void GeneralGaugeZ2D::setScale9Grid(std::optional<Rectangle> grid) {
    image().setScale9Grid(grid);
}

}  // namespace zubrix
