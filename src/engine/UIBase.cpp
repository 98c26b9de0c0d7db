/*
 * Shows, hides and animates one display sprite by handing the work to TweenAnimator. moveIn and
 * moveOut first check whether the sprite is already in the wanted state, then try its own tween,
 * and turn to a fade when TweenAnimator answers false. The other tween operations do nothing while
 * tweenLocked is set, and a callback given to them is then dropped.
 */
#include "engine/UIBase.h"

#include "engine/TweenAnimator.h"
#include "platform/core/Callback.h"
#include "platform/display/DisplayObject.h"

namespace zubrix {

namespace {

// An empty callback becomes an empty completion; otherwise the object handed to the completion is
// ignored.
TweenCompletion completionOf(Callback callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](DisplayObject&) { callback(); };
}

}  // namespace

void UIBase::setVisible(bool visible) {
    displaySprite->setVisible(visible);
}

bool UIBase::isVisible() const {
    return displaySprite->isVisible();
}

void UIBase::setAlpha(double alpha) {
    displaySprite->setAlpha(alpha);
}

void UIBase::moveIn(Callback callback) {
    if (displaySprite->isVisible()) return call(callback);
    // Because this is set before the tween runs, a second moveIn during the animation calls back
    // at once.
    displaySprite->setVisible(true);
    if (TweenAnimator::startItselfWithoutFinish(displaySprite, MOVE_IN, false, completionOf(callback)))
        return;
    if (!TweenAnimator::startTween(displaySprite, FADE_IN, nullptr, completionOf(callback))) call(callback);
}

void UIBase::moveOut(Callback callback) {
    if (!displaySprite->isVisible()) return call(callback);
    // The sprite stays visible until this runs, so isVisible() is still true throughout the
    // animation.
    auto hide = whileAlive([this, callback] {
        displaySprite->setVisible(false);
        call(callback);
    });
    if (TweenAnimator::startItselfWithoutFinish(displaySprite, MOVE_OUT, false, completionOf(hide))) return;
    if (!TweenAnimator::startTween(displaySprite, FADE_OUT, nullptr, completionOf(hide))) hide();
}

void UIBase::startTweenWithoutFinish(std::string_view tweenName, bool once, Callback callback) {
    if (!tweenLocked)
        TweenAnimator::startItselfWithoutFinish(displaySprite, tweenName, once, completionOf(callback));
}

void UIBase::startTween(std::string_view tweenName, bool once, Callback callback) {
    if (!tweenLocked) TweenAnimator::startItself(displaySprite, tweenName, once, completionOf(callback));
}

void UIBase::finishTween() {
    if (!tweenLocked) TweenAnimator::finishItself(displaySprite);
}

void UIBase::cancelTween() {
    if (!tweenLocked) TweenAnimator::cancel(displaySprite);
}

}  // namespace zubrix
