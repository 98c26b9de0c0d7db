/*
 * Joins a web view to the display tree. init() wires everything up: pictures come in through
 * pictureChanged(), while touches, the wheel, keys and text go out to the view. Two pieces of
 * state decide what is passed on: focused gates keys and text, and hover gates the wheel and says
 * where it lands. Both are set by touches on the page and dropped by touches elsewhere or on
 * leaving the stage.
 */
#include "platform/webview/WebViewSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Input.h"
#include "platform/webview/WebView.h"

namespace zubrix {
namespace {

std::optional<PointerPhase> pointerPhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Hover: return PointerPhase::Hover;
        case TouchPhase::Began: return PointerPhase::Down;
        case TouchPhase::Moved: return PointerPhase::Move;
        case TouchPhase::Ended: return PointerPhase::Up;
        // A touch that rests tells the page nothing new, so onTouch() skips it.
        case TouchPhase::Stationary: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

WebViewSprite::WebViewSprite(Ref<WebView> view)
    : view(std::move(view)), width_(this->view->size().width), height_(this->view->size().height) {}

void WebViewSprite::init() {
    Sprite::init();
    page = make<Image>(view->texture());
    page->setLocalSize(width_, height_);
    addChild(page);
    // Hidden and unfocused until the sprite is added to a stage.
    view->setVisible(false);
    view->setFocused(false);

    view->pictureChanged().connect(this, [this] {
        if (page->texture() != view->texture()) page->setTexture(view->texture());
    });
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(event); });
    addEventListener(Event::ADDED_TO_STAGE, this, [this](Event&) {
        const auto onStage = refOf(stage());
        // Remembered weakly, so that stopListening() removes the listener from this very stage, if
        // it still exists, without asking stage() again.
        listenedStage = onStage;
        stageListener =
            onStage->addEventListener(Event::TOUCH, this, [this](Event& event) { onTouchElsewhere(event); });
        view->setVisible(true);
    });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) {
        stopListening();
        hover.reset();
        setFocus(false);
        view->setVisible(false);
    });
    Input::wheel().connect(this, [this](const WheelEvent& event) {
        if (hover) view->sendWheel(*hover, event.delta);
    });
    Input::key().connect(this, [this](const KeyEvent& event) {
        if (focused && event.key != Key::Back) view->sendKey(event);
    });
    // Text still being composed is held back, or the page would get its intermediate states as
    // typing.
    Input::text().connect(this, [this](const TextEvent& event) {
        if (focused && !event.composing) view->sendText(event.text);
    });
}

void WebViewSprite::onDispose() {
    setFocus(false);
    stopListening();
    view->dispose();
    Sprite::onDispose();
}

void WebViewSprite::setViewSize(double width, double height, double pixelsPerPoint) {
    width_ = width;
    height_ = height;
    this->pixelsPerPoint = pixelsPerPoint;
    page->setLocalSize(width, height);
    // At least one pixel a side, since the view takes no less: 0.2 points at 2 pixels a point
    // round to 0 and become 1.
    view->setSize({std::max(1, static_cast<int>(std::lround(width * pixelsPerPoint))),
                   std::max(1, static_cast<int>(std::lround(height * pixelsPerPoint)))});
    // The view may have made a new texture, and waiting for the next picture would leave the old
    // one on show.
    page->setTexture(view->texture());
}

void WebViewSprite::stopListening() {
    if (const auto onStage = listenedStage.lock()) onStage->removeEventListener(Event::TOUCH, stageListener);
    listenedStage.reset();
}

// From points to page pixels: in an area 300 points wide over a page of 600 pixels, x = 150
// becomes 300. An area without width or height gives 0 instead of dividing by it.
Point WebViewSprite::pagePoint(Point local) const {
    const auto size = view->size();
    return {width_ > 0 ? local.x * size.width / width_ : 0,
            height_ > 0 ? local.y * size.height / height_ : 0};
}

void WebViewSprite::onTouch(Event& event) {
    // Keeps the sprite alive through the loop, which stops as soon as a touch has led to its
    // disposal.
    const Ref<Object> held = shared_from_this();
    for (const auto& touch : static_cast<TouchEvent&>(event).touchesOn(*this)) {
        const auto phase = pointerPhaseOf(touch.phase);
        if (!phase) continue;
        const Point at = pagePoint(touch.location(*this));
        if (touch.phase == TouchPhase::Began) setFocus(true);
        if (touch.phase == TouchPhase::Hover) hover = at;
        view->sendPointer(*phase, at);
        if (isDisposed()) return;
    }
}

void WebViewSprite::onTouchElsewhere(Event& event) {
    // The mouse is over the page until a hover lands elsewhere.
    for (const auto& touch : static_cast<TouchEvent&>(event).touches()) {
        if (touch.isTouching(*this)) continue;
        if (touch.phase == TouchPhase::Began) setFocus(false);
        if (touch.phase == TouchPhase::Hover) hover.reset();
    }
}

// Starts and stops text input only on a real change, so repeated calls are harmless.
void WebViewSprite::setFocus(bool focus) {
    if (focus == focused) return;
    focused = focus;
    view->setFocused(focus);
    if (focus) {
        const Rectangle area = boundsIn(nullptr);
        Input::startTextInput({area.x * pixelsPerPoint, area.y * pixelsPerPoint, area.width * pixelsPerPoint,
                               area.height * pixelsPerPoint});
    } else {
        Input::stopTextInput();
    }
}

}  // namespace zubrix
