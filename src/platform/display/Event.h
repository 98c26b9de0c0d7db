#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace zubrix {

class EventDispatcher;

// What a dispatcher hands its listeners. A listener may stop the event from reaching further dispatchers
// (stopPropagation) or further listeners of the current one as well (stopImmediatePropagation).
class Event {
public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view TOUCH = "touch";

    explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // Where the event was dispatched, and whose listeners run now. Both stay alive during the dispatch.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { stopsPropagation = true; }
    void stopImmediatePropagation() { stopsPropagation = stopsImmediately = true; }
    bool isPropagationStopped() const { return stopsPropagation; }
    bool isImmediatePropagationStopped() const { return stopsImmediately; }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation = false;
    bool stopsImmediately = false;
};

}  // namespace zubrix
