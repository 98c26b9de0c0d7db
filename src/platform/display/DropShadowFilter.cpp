/*
 * Turns distance and angle into x and y: 4 at 0.785 gives about 2.83 each.
 */
#include "platform/display/DropShadowFilter.h"

#include <cmath>

namespace zubrix {

Point DropShadowFilter::offset() const {
    return {distance_ * std::cos(angle_), distance_ * std::sin(angle_)};
}

}  // namespace zubrix
