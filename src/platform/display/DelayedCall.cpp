/*
 * Adds up time and settles the count and the remainder before calling back, so the callback
 * already sees the next round's state.
 */
#include "platform/display/DelayedCall.h"

#include <cmath>

namespace zubrix {

void DelayedCall::advanceTime(double seconds) {
    if (isExpired()) return;
    currentTime_ += seconds;
    if (currentTime_ < interval_) return;
    // Keeps the owner alive until the callback returns.
    const auto held = owner.lock();
    if (repeatCount_ != ENDLESS && --repeatCount_ <= 0) {
        done = true;
    } else {
        // With interval 2, a time of 7 fires once and leaves 1.
        currentTime_ = interval_ > 0 ? std::fmod(currentTime_ - interval_, interval_) : 0;
    }
    call(callback);
}

bool DelayedCall::isExpired() const {
    if (done) return true;
    const auto held = owner.lock();
    return !held || held->isDisposed();
}

}  // namespace zubrix
