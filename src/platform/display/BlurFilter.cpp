/*
 * Runs one blur with the radii converted from points to pixels, and pads by the larger radius.
 */
#include "platform/display/BlurFilter.h"

#include <algorithm>

namespace zubrix {

double BlurFilter::padding() const {
    return std::max(blurX_, blurY_);
}

std::vector<FragmentFilter::Layer> BlurFilter::process(const Ref<GpuTexture>& source, double pixelsPerPoint) {
    return {{blur(source, blurX_ * pixelsPerPoint, blurY_ * pixelsPerPoint), {}}};
}

}  // namespace zubrix
