#pragma once

#include <optional>
#include <string_view>

namespace zubrix::skeleton {

// The easing of the way to a key: maps the progress from the key before, 0 to 1, to the share of the
// change made by then. Every curve gives 0 at 0 and 1 at 1; the back and elastic ones overshoot between.
class Curve {
public:
    enum class Kind { Linear, Step, In, Out, InOut, InBack, OutBack, OutBounce, OutElastic, Bezier };

    Curve() = default;
    // None for a name that the skeleton format does not know.
    static std::optional<Curve> named(std::string_view name);
    // The cubic Bézier curve from (0, 0) to (1, 1) with these control points, as progress against time;
    // x1 and x2 are held within 0 to 1, so that the curve is a function of time.
    static Curve bezier(double x1, double y1, double x2, double y2);

    Kind kind() const { return kind_; }
    // Progress outside 0 to 1 counts as the nearer end.
    double ease(double progress) const;

private:
    explicit Curve(Kind kind) : kind_(kind) {}

    double bezierAt(double time) const;

    Kind kind_ = Kind::Linear;
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;
};

}  // namespace zubrix::skeleton
