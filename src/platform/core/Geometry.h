#pragma once

// Plane geometry in points, with y growing downward and angles in radians, clockwise.
namespace zubrix {

struct Point {
    double x = 0;
    double y = 0;

    double length() const;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    friend bool operator==(Point, Point) = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // The left and top edges are inside, the right and bottom edges are not.
    bool contains(Point point) const {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }

    Rectangle inflated(double dx, double dy) const {
        return {x - dx, y - dy, width + 2 * dx, height + 2 * dy};
    }
    Rectangle united(const Rectangle& other) const;
    // Empty when the two don't overlap.
    Rectangle intersected(const Rectangle& other) const;

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

// The affine map (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Matrix rotation(double angle);

    Point map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The upright bounds of the mapped rectangle.
    Rectangle mapBounds(const Rectangle& rectangle) const;

    // A map that flattens the plane has no inverse; the result then maps every point to NaN, which no
    // rectangle contains.
    Matrix inverted() const;

    // outer * inner maps by inner first.
    friend Matrix operator*(const Matrix& outer, const Matrix& inner) {
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                outer.a * inner.tx + outer.c * inner.ty + outer.tx,
                outer.b * inner.tx + outer.d * inner.ty + outer.ty};
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace zubrix
