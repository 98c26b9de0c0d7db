#pragma once

namespace zubrix {

// Told once, when the app next goes to the background.
class FocusLostListener {
public:
    virtual ~FocusLostListener() = default;
    virtual void focusLost() = 0;
};

}  // namespace zubrix
