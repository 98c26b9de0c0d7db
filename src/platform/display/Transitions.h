#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zubrix {

// Maps the time ratio of a tween run (0 at its start, 1 at its end) to the progress of its values.
using Transition = std::function<double(double)>;

// The registry of named easing curves. Every built-in curve gives exactly 0 at 0 and 1 at 1; the Back and
// Elastic curves overshoot in between. Registered curves live until the services are reset.
//
// Built in: "linear", "easeIn" (cubic), "easeOut", "easeInOut", "easeOutIn", and "easeInBack",
// "easeOutBack", "easeInOutBack", "easeOutInBack", with the same four forms of "Elastic" and "Bounce".
class Transitions {
public:
    static constexpr std::string_view LINEAR = "linear";

    // Adds a curve, or replaces the one of that name.
    static void add(std::string name, Transition transition);
    // Throws std::invalid_argument, naming the curve, when there is none of that name.
    static Transition get(std::string_view name);
    static bool has(std::string_view name);

    // The first curve over the first half of the run and of the progress, the second over the second.
    static Transition combine(Transition first, Transition second);
};

}  // namespace zubrix
