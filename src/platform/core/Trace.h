#pragma once

#include <functional>
#include <string_view>

namespace zubrix {

// A line for developers. It goes to standard error unless a sink is set. Never trace a secret.
// Safe from any thread; a line from a thread other than the app's always goes to standard error.
void trace(std::string_view line);

// Lasts until the services are reset; an empty sink restores standard error. Only on the app's thread.
void setTraceSink(std::function<void(std::string_view)> sink);

}  // namespace zubrix
