#pragma once

#include <stdexcept>

namespace zubrix {

// A value that has no well-formed wire form (a count above 32767, a text above 65535 bytes, an element
// without an identifier). Raised before anything corrupt would reach the buffer's reader.
class EncodeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace zubrix
