/*
 * Holds the longer rectangle and affine matrix calculations, which work on values and return new
 * ones.
 */
#include "platform/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zubrix {

double Point::length() const {
    return std::hypot(x, y);
}

// An empty rectangle still counts with its position: a zero one united with {10, 10, 5, 5} gives
// {0, 0, 15, 15}.
Rectangle Rectangle::united(const Rectangle& other) const {
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Rectangle Rectangle::intersected(const Rectangle& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const Rectangle overlap{left, top, std::min(right(), other.right()) - left,
                            std::min(bottom(), other.bottom()) - top};
    // Rectangles that are apart give a negative size here, and ones that only touch give zero;
    // both become the zero rectangle.
    return overlap.isEmpty() ? Rectangle{} : overlap;
}

Matrix Matrix::rotation(double angle) {
    const double cos = std::cos(angle);
    const double sin = std::sin(angle);
    return {cos, sin, -sin, cos, 0, 0};
}

Rectangle Matrix::mapBounds(const Rectangle& rectangle) const {
    const Point center = map(rectangle.center());
    // The centre maps to the centre, so only the extents are needed. A quarter turn makes 30 by 10
    // into 10 by 30.
    const double width = std::abs(a * rectangle.width) + std::abs(c * rectangle.height);
    const double height = std::abs(b * rectangle.width) + std::abs(d * rectangle.height);
    return {center.x - width / 2, center.y - height / 2, width, height};
}

Matrix Matrix::inverted() const {
    const double determinant = a * d - b * c;
    // A NaN factor turns all six entries into NaN, whatever they are multiplied with.
    const double f = determinant == 0 ? std::numeric_limits<double>::quiet_NaN() : 1 / determinant;
    return {d * f, -b * f, -c * f, a * f, (c * ty - d * tx) * f, (b * tx - a * ty) * f};
}

}  // namespace zubrix
