#pragma once

#include <array>
#include <vector>

#include "platform/controls/Direction.h"
#include "platform/core/Geometry.h"
#include "platform/core/Signal.h"

namespace zubrix {

struct LayoutSize {
    double width = 0;
    double height = 0;

    friend bool operator==(const LayoutSize&, const LayoutSize&) = default;
};

// Places items of known sizes. A layout works on sizes alone, so that a list can place ten thousand rows
// of which it has made only the visible few. Changing a setting emits changed(), and the controls that use
// the layout lay out again.
class Layout : public Object {
public:
    // Writes each item's place into `places`, one for each size, and returns the size of the whole content,
    // paddings included. A view size of 0 leaves that side open.
    virtual LayoutSize arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double viewHeight,
                               std::vector<Rectangle>& places) const = 0;
    // The axis along which the content grows, and along which it scrolls.
    virtual Direction direction() const = 0;

    double paddingTop() const { return paddings[0]; }
    void setPaddingTop(double padding) { setPadding(0, padding); }
    double paddingRight() const { return paddings[1]; }
    void setPaddingRight(double padding) { setPadding(1, padding); }
    double paddingBottom() const { return paddings[2]; }
    void setPaddingBottom(double padding) { setPadding(2, padding); }
    double paddingLeft() const { return paddings[3]; }
    void setPaddingLeft(double padding) { setPadding(3, padding); }
    void setPadding(double padding);

    Signal<>& changed() { return changed_; }

protected:
    // Emits changed() when the value is new.
    void update(double& setting, double value);

private:
    void setPadding(int side, double padding) { update(paddings[static_cast<std::size_t>(side)], padding); }

    std::array<double, 4> paddings{};
    Signal<> changed_;
};

}  // namespace zubrix
