#pragma once

namespace zubrix {

// Where in our sources a call was made, taken as a default argument: `CodeOrigin origin =
// CodeOrigin::here()`. It stands in for the standard library's own, which not every compiler that builds us
// offers.
struct CodeOrigin {
    const char* file = "";
    int line = 0;

    static constexpr CodeOrigin here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

}  // namespace zubrix
