#pragma once

#include "toolkit/display/EffectPlayer.h"

namespace zubrix {

// Stands in for a player whose layout is still loading: a start() before the player arrives is kept and
// passed on once wrap() has put the player inside. It has no entries of its own; the real player ends and
// leaves it by itself.
class EffectPlayerWrapper : public EffectPlayer {
public:
    using EffectPlayer::EffectPlayer;

    void wrap(const Ref<EffectPlayer>& content);
    void start() override;
    const Ref<EffectPlayer>& content() const { return content_; }

private:
    Ref<EffectPlayer> content_;
    bool startPending = false;
};

}  // namespace zubrix
