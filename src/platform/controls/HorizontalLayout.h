#pragma once

#include "platform/controls/LinearLayout.h"

namespace zubrix {

// Items in a row, left to right.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(Direction::Horizontal) {}
};

}  // namespace zubrix
