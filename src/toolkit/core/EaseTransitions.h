#pragma once

#include <string_view>

namespace zubrix {

// The toolkit's easing curves, added to the display framework's Transitions under these names: the in,
// out, in-out and out-in forms of the quadratic, cubic, quartic, quintic, sine, exponential and circular
// curves. The cubic ones are the framework's own "easeIn" family under a second name. Every curve gives
// 0 at 0 and 1 at 1, and every combined one exactly 0.5 at 0.5.
class EaseTransitions {
public:
    static constexpr std::string_view EASE_IN_QUAD = "easeInQuad";
    static constexpr std::string_view EASE_OUT_QUAD = "easeOutQuad";
    static constexpr std::string_view EASE_IN_OUT_QUAD = "easeInOutQuad";
    static constexpr std::string_view EASE_OUT_IN_QUAD = "easeOutInQuad";
    static constexpr std::string_view EASE_IN_CUBIC = "easeInCubic";
    static constexpr std::string_view EASE_OUT_CUBIC = "easeOutCubic";
    static constexpr std::string_view EASE_IN_OUT_CUBIC = "easeInOutCubic";
    static constexpr std::string_view EASE_OUT_IN_CUBIC = "easeOutInCubic";
    static constexpr std::string_view EASE_IN_QUART = "easeInQuart";
    static constexpr std::string_view EASE_OUT_QUART = "easeOutQuart";
    static constexpr std::string_view EASE_IN_OUT_QUART = "easeInOutQuart";
    static constexpr std::string_view EASE_OUT_IN_QUART = "easeOutInQuart";
    static constexpr std::string_view EASE_IN_QUINT = "easeInQuint";
    static constexpr std::string_view EASE_OUT_QUINT = "easeOutQuint";
    static constexpr std::string_view EASE_IN_OUT_QUINT = "easeInOutQuint";
    static constexpr std::string_view EASE_OUT_IN_QUINT = "easeOutInQuint";
    static constexpr std::string_view EASE_IN_SINE = "easeInSine";
    static constexpr std::string_view EASE_OUT_SINE = "easeOutSine";
    static constexpr std::string_view EASE_IN_OUT_SINE = "easeInOutSine";
    static constexpr std::string_view EASE_OUT_IN_SINE = "easeOutInSine";
    static constexpr std::string_view EASE_IN_EXPO = "easeInExpo";
    static constexpr std::string_view EASE_OUT_EXPO = "easeOutExpo";
    static constexpr std::string_view EASE_IN_OUT_EXPO = "easeInOutExpo";
    static constexpr std::string_view EASE_OUT_IN_EXPO = "easeOutInExpo";
    static constexpr std::string_view EASE_IN_CIRC = "easeInCirc";
    static constexpr std::string_view EASE_OUT_CIRC = "easeOutCirc";
    static constexpr std::string_view EASE_IN_OUT_CIRC = "easeInOutCirc";
    static constexpr std::string_view EASE_OUT_IN_CIRC = "easeOutInCirc";

    EaseTransitions() = delete;

    // Registers the curves once until the services are reset; a second call does nothing.
    static void setup();
};

}  // namespace zubrix
