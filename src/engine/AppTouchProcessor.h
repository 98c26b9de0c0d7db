#pragma once

#include <cstdint>
#include <map>

#include "platform/display/TouchProcessor.h"

namespace zubrix {

// The app's touch processor: touches are handled as the framework handles them, except while any holder
// keeps the lock; then every batch is dropped, so that no object receives a touch. Locks are not counted
// per holder: a holder that locks twice is freed by one unlock.
class AppTouchProcessor : public TouchProcessor {
public:
    using TouchProcessor::TouchProcessor;

    // `holder` only names the lock; `since` is the real time of the frame in which it locked.
    void lockTouchInput(const void* holder, std::uint32_t since);
    // The last holder to unlock unlocks the touches.
    void unlockTouchInput(const void* holder);
    void unlockTouchInputForce();
    bool isTouchInputLocked() const { return isLocked(); }
    std::size_t lockHolders() const { return holders.size(); }

private:
    std::map<const void*, std::uint32_t> holders;
};

}  // namespace zubrix
