#pragma once

#include <map>
#include <string>

namespace zubrix::assetc {

// Files by their path relative to an output tree, ordered so that anything written from it is stable.
using FileSet = std::map<std::string, std::string>;

}  // namespace zubrix::assetc
