/*
 * Computes easing curves as pure functions of progress, without clamping the input. Each pair is
 * mirrored: out(p) equals 1 - in(1 - p), apart from rounding. A change to one curve of a pair
 * therefore needs its counterpart in the other.
 */
#include "platform/core/Easing.h"

#include <cmath>
#include <numbers>

namespace zubrix::easing {
namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;
constexpr double BOUNCE_SCALE = 7.5625;
constexpr double BOUNCE_STEP = 2.75;

}  // namespace

double cubicIn(double p) {
    return p * p * p;
}

double cubicOut(double p) {
    const double inverse = p - 1;
    return inverse * inverse * inverse + 1;
}

double backIn(double p) {
    // Negative below p = 1.70158 / 2.70158, about 0.63, which makes the value draw back before it
    // heads for 1.
    return p * p * ((BACK_OVERSHOOT + 1) * p - BACK_OVERSHOOT);
}

double backOut(double p) {
    const double inverse = p - 1;
    return inverse * inverse * ((BACK_OVERSHOOT + 1) * inverse + BACK_OVERSHOOT) + 1;
}

double elasticIn(double p) {
    const double inverse = p - 1;
    // At p = 0 this gives about -0.0005, not 0.
    return -std::pow(2.0, 10 * inverse) *
           std::sin((inverse - ELASTIC_PERIOD / 4) * 2 * std::numbers::pi / ELASTIC_PERIOD);
}

double elasticOut(double p) {
    return std::pow(2.0, -10 * p) *
               std::sin((p - ELASTIC_PERIOD / 4) * 2 * std::numbers::pi / ELASTIC_PERIOD) +
           1;
}

double bounceOut(double p) {
    if (p < 1 / BOUNCE_STEP) return BOUNCE_SCALE * p * p;
    if (p < 2 / BOUNCE_STEP) {
        // Shifts p so that this arc is lowest, at 0.75, where p was 1.5 / 2.75. At its end p is
        // 0.5 / 2.75, which adds 0.25 and reaches 1.
        p -= 1.5 / BOUNCE_STEP;
        return BOUNCE_SCALE * p * p + 0.75;
    }
    if (p < 2.5 / BOUNCE_STEP) {
        p -= 2.25 / BOUNCE_STEP;
        return BOUNCE_SCALE * p * p + 0.9375;
    }
    p -= 2.625 / BOUNCE_STEP;
    return BOUNCE_SCALE * p * p + 0.984375;
}

double bounceIn(double p) {
    return 1 - bounceOut(1 - p);
}

}  // namespace zubrix::easing
