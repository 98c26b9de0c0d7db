/*
 * Keeps the base class's lock flag in step with the set of holders: it clears once the set is
 * empty.
 */
#include "engine/AppTouchProcessor.h"

namespace zubrix {

void AppTouchProcessor::lockTouchInput(const void* holder, std::uint32_t since) {
    // A holder already in the map keeps its first time, as emplace does not overwrite.
    holders.emplace(holder, since);
    setLocked(true);
}

void AppTouchProcessor::unlockTouchInput(const void* holder) {
    holders.erase(holder);
    if (holders.empty()) setLocked(false);
}

void AppTouchProcessor::unlockTouchInputForce() {
    holders.clear();
    setLocked(false);
}

}  // namespace zubrix
