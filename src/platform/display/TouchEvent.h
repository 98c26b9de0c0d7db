#pragma once

#include <optional>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Touch.h"

namespace zubrix {

// "touch", bubbling from the target of a touch that changed. It carries every current touch, so that a
// listener sees the whole gesture.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The touches on `object` or below it, in one phase or in any.
    std::vector<Touch> touchesOn(const DisplayObject& object,
                                 std::optional<TouchPhase> phase = std::nullopt) const;
    std::optional<Touch> touchOn(const DisplayObject& object, std::optional<TouchPhase> phase = std::nullopt,
                                 std::optional<int> id = std::nullopt) const;
    // Whether a touch on `object` or below it is other than stationary.
    bool interactsWith(const DisplayObject& object) const;

private:
    std::vector<Touch> touches_;
};

}  // namespace zubrix
