#pragma once

#include <nlohmann/json_fwd.hpp>

namespace zubrix {

// Only declared here, because the full header is slow to compile: headers pass a Json by reference or
// shared pointer, and the few sources that look inside include <nlohmann/json.hpp>.
using Json = nlohmann::json;

}  // namespace zubrix
