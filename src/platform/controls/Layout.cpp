/*
 * Stores layout settings and emits changed() once for each value that differs, so setPadding() may
 * emit four times.
 */
#include "platform/controls/Layout.h"

namespace zubrix {

void Layout::setPadding(double padding) {
    for (std::size_t side = 0; side < paddings.size(); ++side) update(paddings[side], padding);
}

void Layout::update(double& setting, double value) {
    if (setting == value) return;
    setting = value;
    changed_.emit();
}

}  // namespace zubrix
