#pragma once

#include <vector>

#include "platform/core/Geometry.h"

namespace zubrix::physics {

// A closed outline: the last point joins the first.
using Polygon = std::vector<Point>;

// The corners from the top-left one, clockwise on the screen.
Polygon rectanglePolygon(const Rectangle& rectangle);
// `edges` corners on a circle about the origin, the first at (radius, 0). Throws for fewer than 3.
Polygon regularPolygon(double radius, int edges);
Polygon mapped(Polygon polygon, const Matrix& matrix);

// Positive for an outline that runs clockwise on the screen (y grows downward).
double signedArea(const Polygon& polygon);

}  // namespace zubrix::physics
