#pragma once

#include "platform/display/Event.h"

namespace zubrix {

// "enterFrame", once a frame for every object on the stage that listens, with the time since the last.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(ENTER_FRAME), passedTime_(passedTime) {}

    // Seconds.
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

}  // namespace zubrix
