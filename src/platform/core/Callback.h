#pragma once

#include <functional>
#include <utility>

namespace zubrix {

using Callback = std::function<void()>;

// Calls a callback that may be empty. It runs on a copy, so it may replace or destroy its own slot.
template <class... Params, class... Args> void call(std::function<void(Params...)> callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

// Empties a slot, then calls what was in it.
template <class... Params, class... Args>
void callOnce(std::function<void(Params...)>& slot, Args&&... args) {
    call(std::exchange(slot, nullptr), std::forward<Args>(args)...);
}

}  // namespace zubrix
