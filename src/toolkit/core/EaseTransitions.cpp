/*
 * Defines easing curves as plain functions of a ratio and registers them by name with the
 * framework's Transitions. A family is made from one in curve and one out curve, from which its
 * two combined forms follow; the cubic family reuses curves that Transitions already has. A flag
 * kept as a service makes the registration run once.
 */
#include "toolkit/core/EaseTransitions.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Services.h"
#include "platform/display/Transitions.h"

namespace zubrix {
namespace {

constexpr double EXPO_STEEPNESS = 10;

double inQuad(double r) {
    return r * r;
}
double outQuad(double r) {
    // Equals 1 - (1 - r)^2, the in curve turned about the centre: 0.5 gives 0.75 where inQuad
    // gives 0.25.
    return -r * (r - 2);
}
double inQuart(double r) {
    return r * r * r * r;
}
double outQuart(double r) {
    const double t = r - 1;
    return 1 - t * t * t * t;
}
double inQuint(double r) {
    return r * r * r * r * r;
}
double outQuint(double r) {
    const double t = r - 1;
    // The odd power keeps the sign of t, hence the + 1 where outQuart subtracts from 1: 0.5 gives
    // -0.03125 + 1 = 0.96875.
    return t * t * t * t * t + 1;
}
double inSine(double r) {
    return 1 - std::cos(r * std::numbers::pi / 2);
}
double outSine(double r) {
    return std::sin(r * std::numbers::pi / 2);
}
double inExpo(double r) {
    // The power alone does not reach 0: at r = 0 it is 2^-10, about 0.001, so the start is set by
    // hand. outExpo does the same at its end.
    return r == 0 ? 0 : std::pow(2.0, EXPO_STEEPNESS * (r - 1));
}
double outExpo(double r) {
    return r == 1 ? 1 : 1 - std::pow(2.0, -EXPO_STEEPNESS * r);
}
double inCirc(double r) {
    // The ratio must stay within -1 and 1; beyond that the root is taken of a negative number and
    // gives NaN.
    return 1 - std::sqrt(1 - r * r);
}
double outCirc(double r) {
    const double t = r - 1;
    return std::sqrt(1 - t * t);
}

struct Registered {
    bool done = false;
};

void addFamily(std::string_view in, std::string_view out, std::string_view inOut, std::string_view outIn,
               Transition inCurve, Transition outCurve) {
    Transitions::add(std::string(in), inCurve);
    Transitions::add(std::string(out), outCurve);
    Transitions::add(std::string(inOut), Transitions::combine(inCurve, outCurve));
    Transitions::add(std::string(outIn), Transitions::combine(outCurve, inCurve));
}

}  // namespace

void EaseTransitions::setup() {
    auto& registered = service<Registered>();
    if (std::exchange(registered.done, true)) return;
    addFamily(EASE_IN_QUAD, EASE_OUT_QUAD, EASE_IN_OUT_QUAD, EASE_OUT_IN_QUAD, inQuad, outQuad);
    Transitions::add(std::string(EASE_IN_CUBIC), Transitions::get("easeIn"));
    Transitions::add(std::string(EASE_OUT_CUBIC), Transitions::get("easeOut"));
    Transitions::add(std::string(EASE_IN_OUT_CUBIC), Transitions::get("easeInOut"));
    Transitions::add(std::string(EASE_OUT_IN_CUBIC), Transitions::get("easeOutIn"));
    addFamily(EASE_IN_QUART, EASE_OUT_QUART, EASE_IN_OUT_QUART, EASE_OUT_IN_QUART, inQuart, outQuart);
    addFamily(EASE_IN_QUINT, EASE_OUT_QUINT, EASE_IN_OUT_QUINT, EASE_OUT_IN_QUINT, inQuint, outQuint);
    addFamily(EASE_IN_SINE, EASE_OUT_SINE, EASE_IN_OUT_SINE, EASE_OUT_IN_SINE, inSine, outSine);
    addFamily(EASE_IN_EXPO, EASE_OUT_EXPO, EASE_IN_OUT_EXPO, EASE_OUT_IN_EXPO, inExpo, outExpo);
    addFamily(EASE_IN_CIRC, EASE_OUT_CIRC, EASE_IN_OUT_CIRC, EASE_OUT_IN_CIRC, inCirc, outCirc);
}

}  // namespace zubrix
