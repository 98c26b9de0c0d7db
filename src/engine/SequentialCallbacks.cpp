/*
 * Stacks deferred callbacks and moves each into a local before running it, so that one which calls
 * add() cannot disturb it.
 */
#include "engine/SequentialCallbacks.h"

#include <utility>

#include "platform/core/Guard.h"

namespace zubrix {

void SequentialCallbacks::add(Callback callback) {
    if (callback) callbacks.push_back(std::move(callback));
}

bool SequentialCallbacks::runNext() {
    if (callbacks.empty()) return false;
    const Callback callback = std::move(callbacks.back());
    callbacks.pop_back();
    guarded(callback);
    return true;
}

}  // namespace zubrix
