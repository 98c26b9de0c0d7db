#pragma once

#include "platform/display/GlowFilter.h"

namespace zubrix {

// A blurred shadow of the object's shape, `distance` points away at `angle` radians (0: to the right,
// growing clockwise), behind the object.
class DropShadowFilter : public GlowFilter {
public:
    explicit DropShadowFilter(double distance = 4, double angle = 0.785, std::uint32_t color = 0,
                              double alpha = 0.5, double blur = 1, double strength = 1)
        : GlowFilter(color, alpha, blur, strength), distance_(distance), angle_(angle) {}

    double distance() const { return distance_; }
    void setDistance(double distance) {
        distance_ = distance;
        changed();
    }
    double angle() const { return angle_; }
    void setAngle(double angle) {
        angle_ = angle;
        changed();
    }

protected:
    Point offset() const override;

private:
    double distance_;
    double angle_;
};

}  // namespace zubrix
