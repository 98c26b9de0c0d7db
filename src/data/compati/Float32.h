#pragma once

namespace zubrix {

// Marks a field that travels as a single-precision number. It is held as a double, so that arithmetic on
// it is never done in single precision; a writer rounds it to the nearest single.
struct Float32 {
    double& value;
};

inline Float32 f32(double& value) {
    return {value};
}

}  // namespace zubrix
