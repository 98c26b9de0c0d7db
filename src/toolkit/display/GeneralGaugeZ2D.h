#pragma once

#include <optional>

#include "toolkit/display/GeneralGauge.h"

namespace zubrix {

// A gauge whose image stretches (also as nine slices) to the size set, instead of scaling. The mask keeps
// its size and place until percent or fromLeft is set again.
class GeneralGaugeZ2D : public GeneralGauge {
public:
    using GeneralGauge::GeneralGauge;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // 0 or less is ignored.
    void setWidth(double width) override;
    void setHeight(double height) override;
    std::optional<Rectangle> scale9Grid() const;
    void setScale9Grid(std::optional<Rectangle> grid);
};

}  // namespace zubrix
