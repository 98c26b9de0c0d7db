#pragma once

#include "platform/core/Callback.h"

namespace zubrix {

namespace detail {
void onResetServices(Callback destroy);
}

// The process's one T, made on first use. All state behind a static interface lives in such a service
// and never in a plain static, so that resetServices() really starts afresh.
template <class T> T& service() {
    static T* instance = nullptr;
    if (!instance) {
        instance = new T();
        detail::onResetServices([] { delete std::exchange(instance, nullptr); });
    }
    return *instance;
}

// Destroys every service, the youngest first. For the end of the process, and between tests.
void resetServices();

}  // namespace zubrix
