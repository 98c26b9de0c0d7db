// The engine's pop-ups, loading indicator, blur, back key, developer keys, touch lock and balloon help.
#include <utility>

#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/EngineState.h"
#include "engine/ILoadingPopUp.h"
#include "platform/controls/PopUpManager.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Input.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

constexpr double BLUR = 10;
constexpr double BLUR_RESOLUTION = 0.8;
// Size of the placeholder textures the two capture images are built with; getCaptureImage() swaps
// in the real picture and readjusts the size. Without a display the placeholder stays.
constexpr double EMPTY_CAPTURE_SIZE = 10;

}  // namespace

// --- Pop-ups ---

void Engine::addPopUp(const Ref<DisplayObject>& popUp, bool modal, Ref<DisplayObject> overlay) {
    PopUpManager::addPopUp(popUp, modal, true, std::move(overlay));
}

// A child that is not a pop-up is left alone, so a call with null while the scene, a bar or the
// blur is topmost removes nothing.
void Engine::removePopUp(DisplayObject* popUp) {
    Ref<DisplayObject> top;
    if (!popUp) {
        auto* engine = instance();
        if (!engine || engine->numChildren() == 0) return;
        // The reference keeps the child alive through the removal, since popUp is a bare pointer.
        top = engine->childAt(engine->numChildren() - 1);
        popUp = top.get();
    }
    if (PopUpManager::isPopUp(popUp)) PopUpManager::removePopUp(popUp, true);
}

void Engine::popScene(DisplayObject* scene) {
    // Null must stop here: removePopUp() would take it as a request for the topmost child.
    if (scene) removePopUp(scene);
}

namespace {

// A loading pop-up that was already removed elsewhere is skipped. One that implements
// ILoadingPopUp ends itself through close(); another is removed and disposed at once. Callers
// empty the slot first, so code that runs during the closing finds no loading pop-up there.
void closeLoading(const Ref<DisplayObject>& loading) {
    if (!PopUpManager::isPopUp(loading.get())) return;
    if (auto* closing = dynamic_cast<ILoadingPopUp*>(loading.get()))
        closing->close();
    else
        PopUpManager::removePopUp(loading.get(), true);
}

}  // namespace

void Engine::showLoading(bool modal) {
    auto& s = state();
    if (s.loadingPopUp) {
        // Already on top: it stays as it is, and the modal argument of this call has no effect.
        if (PopUpManager::isTopLevelPopUp(s.loadingPopUp.get())) return;
        closeLoading(std::exchange(s.loadingPopUp, nullptr));
    }
    setWebViewCapture(true);
    s.loadingPopUp = s.hooks.makeLoadingPopUp ? s.hooks.makeLoadingPopUp() : make<Sprite>();
    // A name given by the hook is kept. The hook must return an object, as it is used here without
    // a check.
    if (s.loadingPopUp->name().empty()) s.loadingPopUp->setName("loading");
    addPopUp(s.loadingPopUp, modal);
}

void Engine::hideLoading() {
    auto& s = state();
    if (s.loadingPopUp) closeLoading(std::exchange(s.loadingPopUp, nullptr));
    // A running scene switch keeps the capture on, even when the loading pop-up goes before the
    // switch has ended.
    if (!s.switching) setWebViewCapture(false);
}

// The slot alone proves nothing: a pop-up removed by other means than hideLoading() may still be
// held there, so its place on the stage and in the pop-up manager is asked too.
bool Engine::isLoadingDisplaying() {
    const auto& loading = state().loadingPopUp;
    return loading && loading->stage() && PopUpManager::isPopUp(loading.get());
}

void Engine::blurScene(bool on) {
    auto* engine = instance();
    if (!engine) return;
    auto& image = engine->captureImage;
    auto& base = engine->captureBase;
    if (on) {
        setWebViewCapture(true);
        // Both images are built at the first blur and then reused; removeCapture() takes them off
        // the engine and drops their textures, but keeps the objects and the filter.
        if (!image) {
            image = make<Image>(Texture::empty(EMPTY_CAPTURE_SIZE, EMPTY_CAPTURE_SIZE));
            image->setName("blurCapture");
            auto blur = make<BlurFilter>(BLUR, BLUR);
            blur->setResolution(BLUR_RESOLUTION);
            image->setFilter(blur);
            base = make<Image>(Texture::empty(EMPTY_CAPTURE_SIZE, EMPTY_CAPTURE_SIZE));
            base->setName("blurCaptureBase");
        }
        // Each blur gets a new number, by which leaveBlur() tells whether another was put up after
        // the one a pop-up stands on.
        ++state().blursShown;
        // The picture is taken before the images are added, so a first blur does not show itself.
        // The sharp copy goes in before the blurred image and so lies under it; retakeBlur()
        // relies on that order.
        engine->getCaptureImage(*image);
        engine->copyCaptureToBase();
        engine->addChild(base);
        engine->addChild(image);
        return;
    }
    if (!image) return;
    if (!state().switching) setWebViewCapture(false);
    engine->removeCapture();
}

bool Engine::isSceneBlurred() {
    const auto* engine = instance();
    // The image outlives its blur, so its parent decides, not its existence.
    return engine && engine->captureImage && engine->captureImage->parent() == engine;
}

void Engine::removeCapture() {
    if (!captureImage) return;
    // Both images share one texture, so both must let go of it.
    for (const auto& capture : {captureImage, captureBase}) {
        capture->removeFromParent();
        finishCaptureImage(*capture);
    }
}

std::uint64_t Engine::blursShown() {
    return state().blursShown;
}

void Engine::popUpLeaving(const Ref<DisplayObject>& popUp) {
    auto& leaving = state().leavingPopUps;
    // Entries whose object has gone are swept at each addition, which keeps the list from growing
    // over a long run.
    std::erase_if(leaving, [](const Weak<DisplayObject>& each) { return each.expired(); });
    leaving.push_back(popUp);
}

void Engine::retakeBlur() {
    auto* engine = instance();
    if (!engine) return;
    const auto& image = engine->captureImage;
    const auto& base = engine->captureBase;
    if (!image || image->parent() != engine || base->parent() != engine) return;
    // What stands above the screen stays out of the picture, as when it was first taken: the blur, the
    // opaque copy under it, which would hide the screen, and the pop-ups over them.
    std::vector<Ref<DisplayObject>> hidden;
    // Starts at the sharp copy, the lowest of the capture's two images, and runs up through all
    // that lies above it.
    for (int i = engine->childIndex(base.get()); i < engine->numChildren(); ++i) {
        const auto child = engine->childAt(i);
        // A child that was already invisible is not noted, or the loop at the end would make it
        // appear.
        if (!child->isVisible()) continue;
        child->setVisible(false);
        hidden.push_back(child);
    }
    engine->getCaptureImage(*image);
    engine->copyCaptureToBase();
    for (const auto& child : hidden) child->setVisible(true);
}

// Must follow getCaptureImage(), whose texture and scale it takes over. The filter sits on the
// other image, so the same texture shows sharp here.
void Engine::copyCaptureToBase() {
    captureBase->setTexture(captureImage->texture());
    captureBase->readjustSize();
    captureBase->setScaleX(captureImage->scaleX());
    captureBase->setScaleY(captureImage->scaleY());
}

// A pop-up passes the count that stood when its own blur was taken. With 3 passed and 3 shown, its
// blur is the latest and goes if removeBlur is set; with 4 shown, something opened above it, so
// blur 4 stays and is drawn again, whatever removeBlur says.
void Engine::leaveBlur(std::uint64_t blurBelow, bool removeBlur) {
    if (blursShown() != blurBelow)
        retakeBlur();
    else if (removeBlur)
        blurScene(false);
}

void Engine::getCaptureImage(Image& image) {
    const auto display = state().display.lock();
    if (!display) return;
    // What is on its way out would stay in the picture for as long as the picture is shown.
    std::vector<Ref<DisplayObject>> hidden;
    for (const auto& each : state().leavingPopUps) {
        const auto popUp = each.lock();
        // Pop-ups already invisible are passed over, so that restoring does not show them.
        if (!popUp || popUp->isDisposed() || !popUp->stage() || !popUp->isVisible()) continue;
        popUp->setVisible(false);
        hidden.push_back(popUp);
    }
    const auto bitmap = display->captureStage();
    for (const auto& popUp : hidden) popUp->setVisible(true);
    image.setTexture(Texture::fromBitmap(bitmap));
    image.readjustSize();
    // Bitmap pixels to logical units: on a stage 640 wide, a bitmap of 1280 pixels gets the scale
    // 0.5.
    image.setScaleX(display->stage()->stageWidth() / bitmap.width());
    image.setScaleY(display->stage()->stageHeight() / bitmap.height());
}

void Engine::finishCaptureImage(Image& image) {
    image.setTexture(nullptr);
}

void Engine::setHardwareBackKeyFunction(const Object& owner, Callback function) {
    auto& s = state();
    // The slot does not keep the owner alive. The owner must already be held by a shared pointer,
    // so this cannot be called from its constructor: shared_from_this() would throw.
    s.backKeyOwner = owner.shared_from_this();
    s.backKey = std::move(function);
}

void Engine::removeHardwareBackKeyFunction() {
    auto& s = state();
    s.backKeyOwner.reset();
    s.backKey = nullptr;
}

void Engine::removeHardwareBackKeyFunction(const Object& owner) {
    if (state().backKeyOwner.lock().get() == &owner) removeHardwareBackKeyFunction();
}

// Not a pure query: when the owner has gone or is disposed, the slot is emptied, which also frees
// what the function captured.
bool Engine::hasHardwareBackKeyFunction() {
    auto& s = state();
    const auto owner = s.backKeyOwner.lock();
    if (owner && !owner->isDisposed()) return static_cast<bool>(s.backKey);
    removeHardwareBackKeyFunction();
    return false;
}

void Engine::onKey(const KeyEvent& event) {
    // Developer read-outs, on the release of Ctrl and a letter.
    if (!event.down && event.control && event.key == Key::Character) {
        if (event.character == 't') {
            const auto live = GpuTexture::describeLive();
            trace(fmt::format("live textures: {}", live.size()));
            for (const auto& line : live) trace(line);
        }
        if (event.character == 'n')
            trace(fmt::format("display objects: {}", DisplayUtil::countChildren(*this)));
        if (event.character == 'j') {
            trace(fmt::format("display juggler: {}", service<DisplayClock>().juggler().size()));
            trace(fmt::format("Engine.juggler: {}", juggler().size()));
        }
        return;
    }
    // Acts on the first press; repeats of a held key and its release do nothing.
    if (event.key != Key::Back || !event.down || event.repeat) return;
    if (!hasHardwareBackKeyFunction()) return;
    // The owner stays alive while its function runs, even if the function closes it.
    const auto owner = state().backKeyOwner.lock();
    call(state().backKey);
}

void Engine::lockTouchInput(const void* holder) {
    // Without a touch processor the lock is not remembered, and isTouchInputLocked() answers
    // false.
    if (auto& touches = state().touches) touches->lockTouchInput(holder, currentTime());
}

void Engine::unlockTouchInput(const void* holder) {
    if (auto& touches = state().touches) touches->unlockTouchInput(holder);
}

void Engine::unlockTouchInputForce() {
    if (auto& touches = state().touches) touches->unlockTouchInputForce();
}

bool Engine::isTouchInputLocked() {
    const auto& touches = state().touches;
    return touches && touches->isTouchInputLocked();
}

void Engine::showBalloon(const std::string& message, double y, double objectHeight) {
    closeBalloon();
    const auto& makeBalloon = hooks().makeBalloon;
    if (!makeBalloon) return;
    balloon = makeBalloon(message, y, objectHeight);
    addChild(balloon);
    // The closer is built once, with the stage size of that moment, and reused for later balloons.
    if (!balloonCloser) {
        // Over the whole stage, so that a tap anywhere closes the balloon.
        const auto display = state().display.lock();
        balloonCloser = make<Quad>(display->stage()->stageWidth(), display->stage()->stageHeight());
        balloonCloser->setName("balloonCloser");
        balloonCloser->setAlpha(0);
        balloonCloser->addEventListener(Event::TOUCH, this, [this](Event& event) {
            if (!static_cast<TouchEvent&>(event).touchOn(*balloonCloser, TouchPhase::Ended)) return;
            closeBalloon();
            balloonCloser->removeFromParent();
        });
    }
    // Added after the balloon, so it lies above it and also receives taps on the balloon itself.
    addChild(balloonCloser);
}

void Engine::closeBalloon() {
    // The field is emptied before the balloon is removed and disposed, so a call made meanwhile
    // finds nothing to close.
    if (balloon) std::exchange(balloon, nullptr)->removeFromParent(true);
}

Ref<ChargeDialogInterface> Engine::showChargeItem(EngineHooks::ChargeSuccess success,
                                                  const std::vector<FirstChargeDataInApp>& infos) {
    auto& hook = hooks().showChargeItem;
    // Without a hook the success function is dropped uncalled.
    return hook ? hook(std::move(success), infos) : nullptr;
}

}  // namespace zubrix
