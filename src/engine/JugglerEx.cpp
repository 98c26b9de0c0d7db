#include "engine/JugglerEx.h"

#include "platform/display/DelayedCall.h"
#include "platform/display/Tween.h"

namespace zubrix {

void JugglerEx::purgeWithComplete() {
    const auto held = refOf(this);
    const auto live = liveMembers();
    if (live.empty()) return;
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (auto* call = dynamic_cast<DelayedCall*>(it->get())) call->setRepeatCount(1);
    }
    releaseHeld();
    advanceTime(PURGE_STEP);
    // A tween of several runs ends one run an advance; an endless one never ends and is only dropped.
    for (const auto& object : live) {
        auto* tween = dynamic_cast<Tween*>(object.get());
        if (tween && contains(tween) && tween->repeatCount() != Tween::ENDLESS) tween->finish();
    }
    purge();
}

}  // namespace zubrix
