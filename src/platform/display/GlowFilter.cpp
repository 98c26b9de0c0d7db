#include "platform/display/GlowFilter.h"

#include <cmath>

namespace zubrix {

double GlowFilter::padding() const {
    return blur_ + std::max(std::abs(offset().x), std::abs(offset().y));
}

std::vector<FragmentFilter::Layer> GlowFilter::process(const Ref<GpuTexture>& source, double pixelsPerPoint) {
    const double pixels = blur_ * pixelsPerPoint;
    // The strength works on the blurred alpha, so that the halo thickens outward, not only inward.
    auto halo =
        tint(FragmentFilter::blur(tint(source, 0xFFFFFF, 1, 1), pixels, pixels), color_, alpha_, strength_);
    return {{std::move(halo), offset()}, {source, {}}};
}

}  // namespace zubrix
