/*
 * Turns the progress between two keys into the share of the change made. Curves come from a name
 * or from four Bézier numbers, and ease() clamps the progress before it picks the formula; a
 * Bézier curve must first be solved for its parameter.
 */
#include "platform/skeleton/Curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Easing.h"

namespace zubrix::skeleton {
namespace {

// Bezier has no entry, since a name alone can't give its control points. Names match exactly, case
// included.
constexpr std::array NAMES{
    std::pair{"linear", Curve::Kind::Linear},
    std::pair{"step", Curve::Kind::Step},
    std::pair{"in", Curve::Kind::In},
    std::pair{"out", Curve::Kind::Out},
    std::pair{"inOut", Curve::Kind::InOut},
    std::pair{"inBack", Curve::Kind::InBack},
    std::pair{"outBack", Curve::Kind::OutBack},
    std::pair{"outBounce", Curve::Kind::OutBounce},
    std::pair{"outElastic", Curve::Kind::OutElastic},
};

constexpr double BEZIER_PRECISION = 1e-9;

// One coordinate of the Bézier curve through 0, a, b and 1 at parameter t, and its slope.
double bezierCoordinate(double a, double b, double t) {
    // With a = 0, b = 1 and t = 0.5 this is 0 + 0.375 + 0.125 = 0.5.
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double bezierSlope(double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}

}  // namespace

std::optional<Curve> Curve::named(std::string_view name) {
    for (const auto& [known, kind] : NAMES)
        if (name == known) return Curve(kind);
    return std::nullopt;
}

Curve Curve::bezier(double x1, double y1, double x2, double y2) {
    Curve curve(Kind::Bezier);
    curve.x1 = std::clamp(x1, 0.0, 1.0);
    // The y values stay unclamped, so a curve may overshoot between its ends.
    curve.y1 = y1;
    curve.x2 = std::clamp(x2, 0.0, 1.0);
    curve.y2 = y2;
    return curve;
}

double Curve::ease(double progress) const {
    const double p = std::clamp(progress, 0.0, 1.0);
    switch (kind_) {
        case Kind::Linear: return p;
        // Holds the old value until the very end of the way.
        case Kind::Step: return p < 1 ? 0 : 1;
        case Kind::In: return easing::cubicIn(p);
        case Kind::Out: return easing::cubicOut(p);
        // Each half runs its easing over a full 0 to 1: 0.25 becomes cubicIn(0.5) / 2, and 0.75
        // becomes cubicOut(0.5) / 2 + 0.5.
        case Kind::InOut: return p < 0.5 ? easing::cubicIn(2 * p) / 2 : easing::cubicOut(2 * p - 1) / 2 + 0.5;
        case Kind::InBack: return easing::backIn(p);
        case Kind::OutBack: return easing::backOut(p);
        case Kind::OutBounce: return easing::bounceOut(p);
        case Kind::OutElastic: return p >= 1 ? 1 : p <= 0 ? 0 : easing::elasticOut(p);
        case Kind::Bezier: return bezierAt(p);
    }
    return p;
}

// Finds the parameter at which the curve reaches the time by Newton's method, falling back on halving,
// which always converges because x1 and x2 within 0 to 1 make the time rise monotonically.
double Curve::bezierAt(double time) const {
    if (time <= 0 || time >= 1) return time <= 0 ? 0 : 1;
    // The time itself is the first guess, exact when the curve is a straight line.
    double t = time;
    bool found = false;
    for (int step = 0; step < 8 && !found; ++step) {
        const double error = bezierCoordinate(x1, x2, t) - time;
        const double slope = bezierSlope(x1, x2, t);
        if (std::abs(error) < BEZIER_PRECISION) {
            found = true;
        } else if (std::abs(slope) < 1e-6) {
            // Dividing by a slope this flat would throw t far away.
            break;
        } else {
            t -= error / slope;
            if (t < 0 || t > 1) break;
        }
    }
    if (!found) {
        double low = 0;
        double high = 1;
        // Newton's method may have left t outside 0 to 1, so the search starts afresh.
        t = time;
        // About 30 halvings bring a width of 1 below the precision; 60 is only an upper limit.
        for (int step = 0; step < 60 && high - low > BEZIER_PRECISION; ++step) {
            (bezierCoordinate(x1, x2, t) < time ? low : high) = t;
            t = (low + high) / 2;
        }
    }
    // The x values gave t; the y values at that t give the progress.
    return bezierCoordinate(y1, y2, t);
}

}  // namespace zubrix::skeleton
