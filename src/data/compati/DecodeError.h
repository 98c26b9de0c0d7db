#pragma once

#include <stdexcept>

namespace zubrix {

// Bytes that are not a well-formed value: cut short, a length or count beyond the bytes left, or nested
// too deep. Nothing of a value that failed is returned.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zubrix
