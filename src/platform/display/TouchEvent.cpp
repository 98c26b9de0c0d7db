/*
 * Filters the carried touches by phase, id and object, leaving the test for the object to
 * Touch::isTouching(). A filter that is not set lets everything pass.
 */
#include "platform/display/TouchEvent.h"

namespace zubrix {

std::vector<Touch> TouchEvent::touchesOn(const DisplayObject& object, std::optional<TouchPhase> phase) const {
    std::vector<Touch> found;
    for (const auto& touch : touches_) {
        if ((!phase || touch.phase == *phase) && touch.isTouching(object)) found.push_back(touch);
    }
    return found;
}

std::optional<Touch> TouchEvent::touchOn(const DisplayObject& object, std::optional<TouchPhase> phase,
                                         std::optional<int> id) const {
    // The first match in the order of touches() wins, and it is returned as a copy.
    for (const auto& touch : touches_) {
        if ((!phase || touch.phase == *phase) && (!id || touch.id == *id) && touch.isTouching(object))
            return touch;
    }
    return std::nullopt;
}

bool TouchEvent::interactsWith(const DisplayObject& object) const {
    for (const auto& touch : touches_) {
        // An Ended touch still counts here.
        if (touch.phase != TouchPhase::Stationary && touch.isTouching(object)) return true;
    }
    return false;
}

}  // namespace zubrix
