#pragma once

#include "platform/controls/ToggleButton.h"

namespace zubrix {

// A toggle button with a box beside its label; a class of its own so that it has a style of its own.
class Check : public ToggleButton {
public:
    Check() = default;
};

}  // namespace zubrix
