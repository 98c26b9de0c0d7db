/*
 * Keeps easing curves in one map by name and builds compound curves out of simpler ones. The map
 * fills itself with the built-in families when it is constructed, and adding, finding and testing
 * a name then work on that one shared instance. A lookup hands out a copy, so a tween keeps its
 * curve even if the name is later given to another.
 */
#include "platform/display/Transitions.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Easing.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

// The formulas round at their ends; a tween must land exactly on its start and end values.
Transition pinned(double (*curve)(double)) {
    // Ratios outside the run are pinned too: -0.2 gives 0 and 1.3 gives 1, without calling the
    // formula.
    return [curve](double r) { return r <= 0 ? 0.0 : r >= 1 ? 1.0 : curve(r); };
}

struct Registry {
    // std::less<> lets a string_view be looked up without building a string first.
    std::map<std::string, Transition, std::less<>> curves;

    Registry() {
        curves.emplace(Transitions::LINEAR, [](double r) { return r; });
        addFamily("", easing::cubicIn, easing::cubicOut);
        addFamily("Back", easing::backIn, easing::backOut);
        addFamily("Elastic", easing::elasticIn, easing::elasticOut);
        addFamily("Bounce", easing::bounceIn, easing::bounceOut);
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
        // At r = 0.25 this is half of first(0.5); at 0.75 it is 0.5 plus half of second(0.5).
        // Exactly 0.5 goes to second(0).
        return r < 0.5 ? 0.5 * first(2 * r) : 0.5 * second(2 * r - 1) + 0.5;
    };
}

}  // namespace zubrix
