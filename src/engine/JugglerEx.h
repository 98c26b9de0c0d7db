#pragma once

#include "platform/display/Juggler.h"

namespace zubrix {

// The engine's schedulers: a Juggler, with all that it promises, that can also be emptied with everything
// brought to its end.
class JugglerEx : public Juggler {
public:
    // A huge step, so that every delayed call and every single run is due.
    static constexpr double PURGE_STEP = 1'000'000;

    // Fires every delayed call once, repeating ones included, brings every finite tween to its end with its
    // completion, and then drops what is left: endless tweens end where they stand, without completing.
    void purgeWithComplete();
};

}  // namespace zubrix
