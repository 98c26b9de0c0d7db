#pragma once

#include <vector>

#include "platform/core/Json.h"

namespace zubrix {

class Tweenable;

// The rules that turn one tween entry into the start and end values of a tween, shared by the tween driver
// and the layout tween builder. An entry holds "time", "properties" (settings and end values), "from" (values
// written at once), "fromDelta" (amounts added at once) and "delta" (end values relative to the start).
// Keys of "from", "fromDelta" and "delta" that name no numeric property of the object are ignored.
class TweenEntry {
public:
    // The entries of tween data: the object itself, or the objects of an array.
    static std::vector<const Json*> entriesOf(const Json& data);

    // The object's values of every key of the four sections that names one of its properties.
    static Json initialValues(const Tweenable& object, const Json& entry);
    // Writes "from", then adds "fromDelta", and returns the settings and end values for the tween:
    // "properties" with each "delta" end value in place of a given one, and every property written here
    // without an end value going back to its value in `initial`.
    static Json applyStart(Tweenable& object, const Json& entry, const Json& initial);
    // Writes saved values back.
    static void restore(Tweenable& object, const Json& initial);
};

}  // namespace zubrix
