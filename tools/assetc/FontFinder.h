#pragma once

#include <string>

namespace zubrix::assetc {

// The file of the installed font that a fontconfig pattern such as "M PLUS 2:weight=bold" names. Throws
// std::runtime_error when no installed font has the pattern's family, rather than taking a fall-back.
std::string findFontFile(const std::string& pattern);

}  // namespace zubrix::assetc
