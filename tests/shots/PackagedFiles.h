#pragma once

#include <set>
#include <string>

#include "platform/core/Json.h"

namespace zubrix {

// The packaged file at that path below the package folder, parsed as JSON.
Json packaged(const std::string& path);
// Adds the names of a layout element and of all its descendants.
void collectNames(const Json& element, std::set<std::string>& names);

}  // namespace zubrix
