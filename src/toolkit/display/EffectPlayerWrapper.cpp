/*
 * Puts the late player inside as a child and starts it if start() was called, once or repeatedly,
 * beforehand.
 */
#include "toolkit/display/EffectPlayerWrapper.h"

namespace zubrix {

void EffectPlayerWrapper::wrap(const Ref<EffectPlayer>& content) {
    content_ = content;
    addChild(content);
    if (std::exchange(startPending, false)) content->start();
}

void EffectPlayerWrapper::start() {
    if (content_) {
        content_->start();
    } else {
        startPending = true;
    }
}

}  // namespace zubrix
