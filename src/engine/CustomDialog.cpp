#include "engine/CustomDialog.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "engine/TweenAnimator.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Callback.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

void CustomDialog::init() {
    Object::init();
    holdTouches();
}

void CustomDialog::holdTouches() {
    // Dialogs made without an engine have no pop-up layer to cover.
    if (!Engine::instance()) return;
    touchGuard = make<Sprite>();
    touchGuard->setName(TOUCH_GUARD);
    // A dialog let go of without a show or a dispose frees the touches too.
    touchGuard->addEventListener(
        Event::ENTER_FRAME, touchGuard.get(),
        [dialog = Weak<const Object>(shared_from_this()), guard = touchGuard.get()](Event&) {
            const auto held = dialog.lock();
            if (!held || held->isDisposed()) Engine::removePopUp(guard);
        });
    Engine::addPopUp(touchGuard);
}

void CustomDialog::releaseTouches() {
    if (const auto guard = std::exchange(touchGuard, nullptr)) Engine::removePopUp(guard.get());
}

void CustomDialog::loadLayoutWithRows(const std::string& layout, const std::string& rowLayout,
                                      LayoutWithRows loaded) {
    layoutQueue = make<TaskQueue>();
    auto root = std::make_shared<Ref<DisplayObject>>();
    auto rows = std::make_shared<std::shared_ptr<const Json>>();
    Engine::setupLayoutForTask(*layoutQueue, layout,
                               whileAlive([root](const LayoutResult& result) { *root = result.object; }));
    Engine::setupLayoutForTask(*layoutQueue, rowLayout, whileAlive([rows](const LayoutResult& result) {
        *rows = result.data;
        if (result.object) result.object->dispose();
    }));
    layoutQueue->addTask(layoutQueue->doneCallback<>());
    layoutQueue->startTask([self = refOf(this), root, rows, loaded = std::move(loaded)](double ratio) {
        if (ratio == 1 && !self->isDisposed()) loaded(*root, *rows);
    });
}

void CustomDialog::useInputText(TextInput& input, const char* font, double fontSize) {
    input.setTextFactory([font, fontSize] {
        auto field = make<ColorTextField>(0, 0, "", font, fontSize, INPUT_COLOR);
        field->setBasefont(font);
        return Ref<DisplayObject>(field);
    });
}

void CustomDialog::setPartText(std::string_view name, const std::string& text) {
    if (sprite) DisplayUtil::setText(*sprite, name, text);
}

void CustomDialog::show(bool addBlur) {
    releaseTouches();
    if (closing) return;
    if (!sprite) return Engine::traceLog("a dialog was shown before its layout was built");
    shown = true;
    setTouchableBG();
    if (addBlur) Engine::blurScene(true);
    blurBelow = Engine::blursShown();
    // The pop-up layer holds the sprite, and the sprite holds the dialog until it leaves the stage.
    auto keeper = std::make_shared<Ref<CustomDialog>>(refOf(this));
    sprite->addEventListener(Event::REMOVED_FROM_STAGE, sprite.get(), [keeper](Event&) {
        if (const auto dialog = std::exchange(*keeper, nullptr)) dialog->dispose();
    });
    Engine::addPopUp(sprite);
    sprite->setPosition(Engine::sceneWidth() / 2.0 + Engine::sceneX(),
                        Engine::sceneHeight() / 2.0 + Engine::sceneY());
    TweenAnimator::startTween(sprite, SHOW_TWEEN, nullptr,
                              whileAlive([this](DisplayObject&) { afterShowAnime(*sprite); }));
    SoundManager::playEffect(SHOW_SOUND);
    Engine::setHardwareBackKeyFunction(*this, whileAlive([this] { procClose(); }));
}

void CustomDialog::afterShowAnime(Sprite&) {}

void CustomDialog::setTouchableBG() {
    if (sprite && sprite->numChildren() > 0) sprite->childAt(0)->setTouchable(true);
}

void CustomDialog::procClose(bool removeBlur, bool ignore) {
    if (closing || (processNow && !ignore)) return;
    closing = true;
    processNow = true;
    if (!shown) return cancelShow();
    SoundManager::playEffect(closeSound());
    if (sprite) Engine::popUpLeaving(sprite);
    beforeCloseAnime();
    const auto close = whileAlive([this, removeBlur](DisplayObject&) { finishClose(removeBlur); });
    // Without the template the dialog would never go; it then goes at once.
    if (!sprite || !TweenAnimator::startTween(sprite, CLOSE_TWEEN, nullptr, close)) finishClose(removeBlur);
}

void CustomDialog::finishClose(bool removeBlur) {
    procCloseCallback();
    afterCloseAnime();
    // Disposes the sprite and, through it, this dialog; the rest is the engine's.
    if (sprite) Engine::removePopUp(sprite.get());
    // What opened above the dialog with a blur of its own, also during the close or from its callback, keeps
    // that blur, now without the dialog in it.
    Engine::leaveBlur(blurBelow, removeBlur);
    // A dialog that the close callback opened keeps the slot it took.
    Engine::removeHardwareBackKeyFunction(*this);
}

// Closed before its layout arrived: the hooks and the callback run as for a close, but nothing was put
// on the screen, so nothing is taken off it, and the layout that arrives later finds the dialog disposed.
void CustomDialog::cancelShow() {
    beforeCloseAnime();
    procCloseCallback();
    afterCloseAnime();
    dispose();
}

void CustomDialog::procCloseCallback() {
    call(closeCallback);
}

void CustomDialog::onDispose() {
    releaseTouches();
    closeCallback = nullptr;
    Object::onDispose();
}

}  // namespace zubrix
