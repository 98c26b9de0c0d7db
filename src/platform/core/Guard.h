#pragma once

#include <exception>
#include <functional>

namespace zubrix {

using ErrorReporter = std::function<void(const std::exception&)>;

// Every reporter hears of every error until the services are reset. With none, errors are traced.
void addErrorReporter(ErrorReporter reporter);

// Never throws; an error inside a reporter is only traced.
void reportError(const std::exception& error) noexcept;

// The one gate into app code (frame, touch, key, completion): an exception is reported and the app
// carries on. Returns whether the work ran to its end.
template <class Work> bool guarded(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        reportError(error);
        return false;
    }
}

}  // namespace zubrix
