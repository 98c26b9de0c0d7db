#pragma once

#include <functional>
#include <string_view>

namespace zubrix {

// A line for developers. It goes to standard error unless a sink is set. Never trace a secret.
void trace(std::string_view line);

// Lasts until the services are reset; an empty sink restores standard error.
void setTraceSink(std::function<void(std::string_view)> sink);

}  // namespace zubrix
