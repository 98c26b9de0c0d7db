#pragma once

#include "platform/controls/LinearLayout.h"

namespace zubrix {

// Items in a column, top to bottom.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(Direction::Vertical) {}
};

}  // namespace zubrix
