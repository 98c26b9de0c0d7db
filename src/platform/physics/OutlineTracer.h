#pragma once

#include <vector>

#include "platform/physics/AlphaView.h"
#include "platform/physics/Polygon.h"

namespace zubrix::physics {

struct TraceSettings {
    // A pixel more opaque than this is inside. From 0 (excluded) to 255.
    double threshold = 128;
    // The side of the squares in which the outline is sought, in pixels; features smaller than a cell may be
    // lost.
    double cellSize = 8;
    // Refinements of every point of the outline towards the threshold.
    int quality = 2;
    // How far the simplified outline may stray from the traced one, in pixels.
    double tolerance = 1.5;
};

// The opaque parts of a picture as convex polygons for a body's shapes, in pixels from the picture's top-left
// corner: islands become polygons of their own and holes stay open. Alpha is read at pixel centres and
// counts as 0 outside the picture, so a picture that is opaque up to its edge is closed there. Pieces too
// thin to hold an area are left out; a picture with nothing opaque gives none. Throws
// std::invalid_argument for bad settings, or for cells so small that the grid would not fit in memory.
std::vector<Polygon> traceOutline(const AlphaView& alpha, const TraceSettings& settings = {});

// The region that the outlines enclose, as convex polygons. An outline that runs clockwise on the screen
// adds its inside and one that runs the other way takes it away, so holes run counter-clockwise; a point
// counts as inside where the outlines around it add up to more than they take away.
std::vector<Polygon> convexPieces(const std::vector<Polygon>& outlines);

}  // namespace zubrix::physics
