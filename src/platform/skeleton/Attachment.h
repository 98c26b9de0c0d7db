#pragma once

#include <optional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/skeleton/Region.h"

namespace zubrix::skeleton {

// A picture placed on a slot's bone.
struct Attachment {
    std::string name;
    // None for a place that only code fills.
    std::optional<Region> region;
    double x = 0;
    double y = 0;
    // Degrees, clockwise.
    double rotation = 0;
    // A negative scale mirrors.
    double scaleX = 1;
    double scaleY = 1;
    // The point of the picture at (x, y): (0, 0) is its top left, (1, 1) its bottom right.
    Point anchor{0.5, 0.5};
    // In points; none for the region's untrimmed size.
    std::optional<double> width;
    std::optional<double> height;
    // Multiplies the slot's alpha.
    double opacity = 1;

    // The size that the picture is drawn at, in points: 0 without a region or a size of its own.
    double shownWidth() const;
    double shownHeight() const;
    // From the picture's space, its anchor at the origin, to the bone's.
    Matrix placement() const;
};

}  // namespace zubrix::skeleton
