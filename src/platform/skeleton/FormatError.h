#pragma once

#include <stdexcept>
#include <string_view>

namespace zubrix::skeleton {

// A file that a reader refuses. The message begins with the file's name, and the line or the key where
// the reader stopped.
class FormatError : public std::runtime_error {
public:
    FormatError(std::string_view where, std::string_view problem);
};

}  // namespace zubrix::skeleton
