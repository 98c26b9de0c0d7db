/*
 * Builds a bone's matrix relative to its parent: scaling first, then rotation, then translation.
 */
#include "platform/skeleton/Bone.h"

#include <numbers>

namespace zubrix::skeleton {

Matrix Bone::local() const {
    return Matrix::translation(x, y) * Matrix::rotation(rotation * std::numbers::pi / 180) *
           Matrix::scaling(scaleX, scaleY);
}

}  // namespace zubrix::skeleton
