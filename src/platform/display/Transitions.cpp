#include "platform/display/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;
constexpr double BOUNCE_SCALE = 7.5625;
constexpr double BOUNCE_STEP = 2.75;

double easeIn(double r) {
    return r * r * r;
}
double easeOut(double r) {
    const double inverse = r - 1;
    return inverse * inverse * inverse + 1;
}

double easeInBack(double r) {
    return r * r * ((BACK_OVERSHOOT + 1) * r - BACK_OVERSHOOT);
}
double easeOutBack(double r) {
    const double inverse = r - 1;
    return inverse * inverse * ((BACK_OVERSHOOT + 1) * inverse + BACK_OVERSHOOT) + 1;
}

double easeInElastic(double r) {
    const double inverse = r - 1;
    const double shift = ELASTIC_PERIOD / 4;
    return -std::pow(2.0, 10 * inverse) * std::sin((inverse - shift) * 2 * std::numbers::pi / ELASTIC_PERIOD);
}
double easeOutElastic(double r) {
    const double shift = ELASTIC_PERIOD / 4;
    return std::pow(2.0, -10 * r) * std::sin((r - shift) * 2 * std::numbers::pi / ELASTIC_PERIOD) + 1;
}

double easeOutBounce(double r) {
    if (r < 1 / BOUNCE_STEP) return BOUNCE_SCALE * r * r;
    if (r < 2 / BOUNCE_STEP) {
        r -= 1.5 / BOUNCE_STEP;
        return BOUNCE_SCALE * r * r + 0.75;
    }
    if (r < 2.5 / BOUNCE_STEP) {
        r -= 2.25 / BOUNCE_STEP;
        return BOUNCE_SCALE * r * r + 0.9375;
    }
    r -= 2.625 / BOUNCE_STEP;
    return BOUNCE_SCALE * r * r + 0.984375;
}
double easeInBounce(double r) {
    return 1 - easeOutBounce(1 - r);
}

// The formulas round at their ends; a tween must land exactly on its start and end values.
Transition pinned(double (*curve)(double)) {
    return [curve](double r) { return r <= 0 ? 0.0 : r >= 1 ? 1.0 : curve(r); };
}

struct Registry {
    std::map<std::string, Transition, std::less<>> curves;

    Registry() {
        curves.emplace(Transitions::LINEAR, [](double r) { return r; });
        addFamily("", easeIn, easeOut);
        addFamily("Back", easeInBack, easeOutBack);
        addFamily("Elastic", easeInElastic, easeOutElastic);
        addFamily("Bounce", easeInBounce, easeOutBounce);
    }

    void addFamily(const std::string& family, double (*in)(double), double (*out)(double)) {
        curves.emplace("easeIn" + family, pinned(in));
        curves.emplace("easeOut" + family, pinned(out));
        curves.emplace("easeInOut" + family, Transitions::combine(pinned(in), pinned(out)));
        curves.emplace("easeOutIn" + family, Transitions::combine(pinned(out), pinned(in)));
    }
};

Registry& registry() {
    return service<Registry>();
}

}  // namespace

void Transitions::add(std::string name, Transition transition) {
    if (!transition) throw std::invalid_argument(fmt::format("easing curve {} has no function", name));
    registry().curves.insert_or_assign(std::move(name), std::move(transition));
}

Transition Transitions::get(std::string_view name) {
    const auto& curves = registry().curves;
    const auto found = curves.find(name);
    if (found == curves.end())
        throw std::invalid_argument(fmt::format("no easing curve is named \"{}\"", name));
    return found->second;
}

bool Transitions::has(std::string_view name) {
    return registry().curves.contains(name);
}

Transition Transitions::combine(Transition first, Transition second) {
    return [first = std::move(first), second = std::move(second)](double r) {
        return r < 0.5 ? 0.5 * first(2 * r) : 0.5 * second(2 * r - 1) + 0.5;
    };
}

}  // namespace zubrix
