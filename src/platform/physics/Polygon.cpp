/*
 * Builds corner lists, maps them through a matrix and measures their signed area, with no state
 * kept between calls.
 */
#include "platform/physics/Polygon.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zubrix::physics {

Polygon rectanglePolygon(const Rectangle& rectangle) {
    return {{rectangle.x, rectangle.y},
            {rectangle.right(), rectangle.y},
            {rectangle.right(), rectangle.bottom()},
            {rectangle.x, rectangle.bottom()}};
}

Polygon regularPolygon(double radius, int edges) {
    if (edges < 3) throw std::invalid_argument("physics: a regular polygon needs at least 3 edges");
    Polygon polygon;
    for (int i = 0; i < edges; ++i) {
        const double angle = 2 * std::numbers::pi * i / edges;
        polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return polygon;
}

// Works on its own copy, so the caller's outline stays as it was. A matrix that mirrors also
// reverses the winding, and with it the sign of signedArea.
Polygon mapped(Polygon polygon, const Matrix& matrix) {
    for (Point& point : polygon) point = matrix.map(point);
    return polygon;
}

double signedArea(const Polygon& polygon) {
    double twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % n];
        // The corners (0,0), (2,0), (2,1), (0,1) add 0 + 2 + 2 + 0 = 4, hence an area of 2.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

}  // namespace zubrix::physics
