#pragma once

namespace zubrix::detail {

// Delivers the window's waiting events: pointers, wheel, keys and text to Input, focus and exposure to
// Window. Returns false once the window has been asked to close.
bool deliverSdlEvents();

}  // namespace zubrix::detail
