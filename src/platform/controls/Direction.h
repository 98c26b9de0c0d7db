#pragma once

namespace zubrix {

// The axis along which a control moves, lays out or scrolls.
enum class Direction { Horizontal, Vertical };

}  // namespace zubrix
