#pragma once

#include <stdexcept>

namespace zubrix {

// Data from the server that decoded but does not have the shape its user needs: a value of another kind,
// or a field that is always sent but arrived as null. Callers treat it as a mismatched answer.
class ResponseMismatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zubrix
