#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Object.h"
#include "platform/display/Advancing.h"
#include "platform/display/Expiring.h"

namespace zubrix {

// A callback that fires after an interval, once or repeatedly, bound to an owner: it never fires once the
// owner is disposed or gone, and then it expires.
//
// It fires at most once an advance. A long advance makes it late, never doubled: the time beyond the due
// moment counts towards the next firing only up to less than one interval, so the rhythm keeps its phase.
class DelayedCall : public Object, public Advancing, public Expiring {
public:
    static constexpr int ENDLESS = 0;

    // `repeatCount` 1 fires once, ENDLESS for ever.
    DelayedCall(const Object& owner, double interval, Callback callback, int repeatCount = 1)
        : owner(owner.weak_from_this()),
          interval_(interval),
          callback(std::move(callback)),
          repeatCount_(repeatCount) {}

    double interval() const { return interval_; }
    // Seconds since the last firing, or since the start.
    double currentTime() const { return currentTime_; }
    // The firings still to come; ENDLESS stays so.
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count) { repeatCount_ = count; }

    void advanceTime(double seconds) override;
    bool isExpired() const override;

private:
    Weak<const Object> owner;
    double interval_;
    Callback callback;
    int repeatCount_;
    double currentTime_ = 0;
    bool done = false;
};

}  // namespace zubrix
