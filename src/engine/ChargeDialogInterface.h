#pragma once

#include <string>

namespace zubrix {

// What a coin-purchase screen gives back to its opener.
class ChargeDialogInterface {
public:
    virtual ~ChargeDialogInterface() = default;
    virtual bool isShowing() const = 0;
    // The remaining seconds of the crane game's continue phase, shown on the purchase screen.
    virtual void setRestTime(int restSec, const std::string& restSecText) = 0;
};

}  // namespace zubrix
