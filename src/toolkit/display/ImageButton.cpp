/*
 * Turns touches into button states, and draws the background and the centred picture into one
 * texture. The size and picture setters change the two source images and then call compose, which
 * hands a new texture to the base as its up state. Touch phases lead to setState, which lets the
 * base record the state and then picks the body's texture and the motion. The touch code tests
 * current, while currentTween holds the last press or release tween. In a list, a press also
 * watches the scroller until it ends.
 */
#include "toolkit/display/ImageButton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/controls/Scroller.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Input.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ScrolledContainer.h"

namespace zubrix {

namespace {

constexpr std::string_view PRESS_CURVE = "easeOutBack";

std::optional<ButtonState> parseState(std::string_view name) {
    if (name == "up") return ButtonState::Up;
    if (name == "down") return ButtonState::Down;
    if (name == "over") return ButtonState::Over;
    if (name == "disabled") return ButtonState::Disabled;
    return std::nullopt;
}

std::string_view nameOf(ButtonState state) {
    switch (state) {
        case ButtonState::Up: return "up";
        case ButtonState::Down: return "down";
        case ButtonState::Over: return "over";
        case ButtonState::Disabled: return "disabled";
    }
    return "up";
}

}  // namespace

// The result also indexes TYPE_SOUND_EFFECT, so the two arrays must keep the same order: "OK"
// gives 2, and entry 2 there is btn_ok. The match is exact, case included.
std::optional<int> ImageButton::typeIndex(std::string_view type) {
    const auto found = std::find(TYPE_STRINGS.begin(), TYPE_STRINGS.end(), type);
    if (found == TYPE_STRINGS.end()) return std::nullopt;
    return static_cast<int>(found - TYPE_STRINGS.begin());
}

// The texture must not be null, since its size is read here. The picture starts as an empty image
// of that size while topTexture keeps the background's texture, so centring by topTexture fits
// from the start.
ImageButton::ImageButton(Ref<Texture> texture, std::string text)
    : Button(texture, std::move(text)),
      topTexture(texture),
      topImage_(make<Image>(Texture::empty(texture->width(), texture->height()))),
      backgroundImage(make<Image>(texture)),
      buttonWidth_(texture->width()),
      buttonHeight_(texture->height()) {}

void ImageButton::init() {
    Button::init();
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) { stopPressTweens(); });
}

const PropertyTable& ImageButton::propertyTable() {
    using B = ImageButton;
    static const PropertyTable table = PropertyTable(Button::propertyTable())
                                           .number<B>("width", &B::buttonWidth, &B::setWidth)
                                           .number<B>("height", &B::buttonHeight, &B::setHeight)
                                           .text<B>("state", &B::stateName, &B::setStateName)
                                           .texture<B>("background", &B::background, &B::setBackground)
                                           .texture<B>("topImage", &B::topImage, &B::setTopImage)
                                           .number<B>("color", &B::color, &B::setColor)
                                           .text<B>("buttonType", &B::buttonType, &B::setButtonType)
                                           .text<B>("helpMsg", &B::helpMsg, &B::setHelpMsg);
    return table;
}

Ref<Texture> ImageButton::composedTexture() const {
    return upState();
}

void ImageButton::setStateName(std::string state) {
    stateName_ = std::move(state);
    const auto parsed = parseState(stateName_);
    if (!parsed) throw std::invalid_argument("Invalid button state: " + stateName_);
    setState(*parsed);
}

void ImageButton::setState(ButtonState state) {
    // Down leaves the watch alone because onTouch starts it after this call; each other state ends
    // the press and with it the need to hear the scroll.
    if (state != ButtonState::Down) stopWatchingScroll();
    // The base records the state, so that its texture setters show the right one; the motion and the
    // fade are this class's own.
    keepingContents([&] { Button::setState(state); });
    stateName_ = nameOf(state);
    switch (state) {
        case ButtonState::Down: showDown(); break;
        case ButtonState::Up: showUp(); break;
        case ButtonState::Over: current = ButtonState::Over; break;
        case ButtonState::Disabled: showDisabled(); break;
    }
}

// The press tween stays in currentTween after it has run, so a second Down finds it and does not
// grow the contents again. Layout tweens are tried first, even when scaleWhenDown is 1.
void ImageButton::showDown() {
    body().setTexture(downState() ? downState() : composedTexture());
    current = ButtonState::Down;
    if (dropTweenUnless(pressTween.get())) return;
    if (startTween("pressed") || scaleWhenDown() == 1) return;
    finishTween();
    const double width = body().localWidth();
    const double height = body().localHeight();
    if (width <= 0 || height <= 0) return;
    // Dividing PRESS_GROWTH by the button's scale turns parent points into local ones. At equal
    // scales the smaller factor belongs to the longer side: a 100 x 50 body at scale 1 gives 1.16
    // and 1.32, so it grows by 1.16 and moves by -8 and -4, which keeps its centre in place.
    const double grownX = (PRESS_GROWTH / scaleX() + width) / width;
    const double grownY = (PRESS_GROWTH / scaleY() + height) / height;
    const double scale = std::min(grownX, grownY);
    pressTween = tweenContents(PRESS_SECONDS, scale, {(1 - scale) / 2 * width, (1 - scale) / 2 * height});
    currentTween = pressTween;
}

void ImageButton::showUp() {
    // The alpha is restored just once after a disabled spell, and only when no "enabled" tween
    // starts, so a plain release leaves an alpha set elsewhere alone.
    if (std::exchange(recentlyDisabled, false) && !startTween("enabled")) contents().setAlpha(1);
    body().setTexture(composedTexture());
    current = ButtonState::Up;
    if (dropTweenUnless(releaseTween.get())) return;
    if (startTween("released") || scaleWhenDown() == 1) return;
    finishTween();
    releaseTween = tweenContents(RELEASE_SECONDS, 1, {0, 0});
    currentTween = releaseTween;
}

void ImageButton::showDisabled() {
    body().setTexture(disabledState() ? disabledState() : composedTexture());
    current = ButtonState::Disabled;
    recentlyDisabled = true;
    if (startTween("disabled")) return;
    contents().setAlpha(alphaWhenDisabled());
    contents().setScale(1);
    contents().setPosition(0, 0);
}

bool ImageButton::dropTweenUnless(const Tween* keep) {
    if (!currentTween) return false;
    if (currentTween.get() == keep) return true;
    service<DisplayClock>().juggler().remove(currentTween.get());
    currentTween = nullptr;
    return false;
}

void ImageButton::stopPressTweens() {
    if (!currentTween) return;
    service<DisplayClock>().juggler().remove(currentTween.get());
    currentTween = nullptr;
    contents().setScale(1);
    contents().setPosition(0, 0);
}

bool ImageButton::startTween(std::string_view name) {
    const auto& start = VeskGlobal::services().startTweenWithoutFinish;
    return start && start(*this, name);
}

void ImageButton::finishTween() {
    call(VeskGlobal::services().finishTween, *this);
}

// One tween drives scale and place together, so both follow the same curve and the contents stay
// centred at each step, even while easeOutBack runs past its target before it settles.
Ref<Tween> ImageButton::tweenContents(double seconds, double scale, Point to) {
    auto tween = service<DisplayClock>().juggler().tween(refOf(&contents()), seconds, PRESS_CURVE);
    tween->animate("scaleX", scale);
    tween->animate("scaleY", scale);
    tween->animate("x", to.x);
    tween->animate("y", to.y);
    return tween;
}

void ImageButton::setWidth(double width) {
    if (width <= 0) return;
    buttonWidth_ = width;
    backgroundImage->setLocalSize(width, backgroundImage->localHeight());
    topImage_->setX(std::trunc((width - topTexture->width()) / 2));
    compose();
}

void ImageButton::setHeight(double height) {
    if (height <= 0) return;
    buttonHeight_ = height;
    backgroundImage->setLocalSize(backgroundImage->localWidth(), height);
    topImage_->setY(std::trunc((height - topTexture->height()) / 2));
    compose();
}

const Ref<Texture>& ImageButton::background() const {
    return backgroundImage->texture();
}

void ImageButton::setBackground(Ref<Texture> texture) {
    if (!texture) return;
    backgroundImage->setTexture(std::move(texture));
    backgroundImage->setLocalSize(buttonWidth_, buttonHeight_);
    compose();
}

void ImageButton::setTopImage(Ref<Texture> texture) {
    if (!texture) return;
    topTexture = std::move(texture);
    topImage_->setTexture(topTexture);
    topImage_->readjustSize();
    topImage_->setPosition(std::trunc((buttonWidth_ - topTexture->width()) / 2),
                           std::trunc((buttonHeight_ - topTexture->height()) / 2));
    compose();
}

std::optional<Rectangle> ImageButton::scale9Grid() const {
    return backgroundImage->scale9Grid();
}

void ImageButton::setScale9Grid(std::optional<Rectangle> grid) {
    backgroundImage->setScale9Grid(grid);
}

void ImageButton::setColor(std::uint32_t color) {
    color_ = color;
    backgroundImage->setColor(color);
    body().setColor(color);
}

void ImageButton::setButtonType(const std::string& type) {
    const auto index = typeIndex(type);
    if (!index) return;
    typeIdx = *index;
    typeText = type;
}

void ImageButton::compose() {
    // The body keeps its own tint, so the background is drawn white here; otherwise the colour
    // would be applied twice.
    color_ = 0xFFFFFF;
    backgroundImage->setColor(color_);
    auto texture = RenderTexture::create(std::max(1.0, std::trunc(buttonWidth_)),
                                         std::max(1.0, std::trunc(buttonHeight_)));
    drawComposition(*texture);
    // The handler belongs to the texture, so it holds the texture weakly to avoid a cycle that
    // would keep it alive, and whileAlive ties it to the button's life. A redraw uses the
    // background and picture as they are at that time.
    texture->setRestoreHandler(whileAlive([this, drawn = Weak<RenderTexture>(texture)] {
        if (const auto held = drawn.lock()) {
            held->clear();
            drawComposition(*held);
        }
    }));
    // The old composition is held until the base has the new one as its up state and is disposed
    // last, so that nothing is shown from a disposed texture.
    auto previous = std::exchange(composed, Owned(texture));
    keepingContents([&] { setUpState(texture); });
    // The button's own scale is divided out: 200 wide at scale 2 gives a body 100 wide, which
    // again measures 200 in the parent.
    body().setLocalSize(buttonWidth_ / scaleX(), buttonHeight_ / scaleY());
    previous.dispose();
}

void ImageButton::keepingContents(const std::function<void()>& change) {
    Sprite& held = contents();
    const double x = held.x();
    const double y = held.y();
    const double scaleX = held.scaleX();
    const double scaleY = held.scaleY();
    const double alpha = held.alpha();
    change();
    held.setPosition(x, y);
    held.setScaleX(scaleX);
    held.setScaleY(scaleY);
    held.setAlpha(alpha);
}

void ImageButton::drawComposition(RenderTexture& into) {
    into.drawBundled([&] {
        into.draw(*backgroundImage);
        into.draw(*topImage_);
    });
}

// The watch and the tweens go first, while contents() is still there for stopPressTweens to reset;
// the composition goes after the base that shows it.
void ImageButton::onDispose() {
    stopWatchingScroll();
    stopPressTweens();
    Button::onDispose();
    composed.dispose();
}

void ImageButton::showHelp() {
    if (helpMsg_.empty()) return;
    const Rectangle bounds = boundsIn(nullptr);
    call(VeskGlobal::services().showBalloon, helpMsg_, bounds.y, bounds.height);
}

// Needs scrollStart to be taken already. An earlier watch is dropped first, so one press has one
// listener, and the list's objects are held weakly so that a button does not keep them alive.
void ImageButton::watchScroll(const ScrolledContainer& scrolled) {
    stopWatchingScroll();
    const auto scroller = refOf(static_cast<DisplayObject*>(scrolled.scroller));
    watchedScroller = scroller;
    watchedContent = refOf(scrolled.content);
    scrollListener = scroller->addEventListener(Scroller::SCROLL, this, [this](Event&) {
        const auto content = watchedContent.lock();
        if (content && current == ButtonState::Down && scrolledPastDrift(*content)) setState(ButtonState::Up);
    });
}

void ImageButton::stopWatchingScroll() {
    if (const auto scroller = watchedScroller.lock())
        scroller->removeEventListener(Scroller::SCROLL, scrollListener);
    watchedScroller.reset();
    watchedContent.reset();
}

// Squares are compared to spare the root. A move of 5 and 12 gives 169, which still counts as a
// press; 6 and 12 gives 180 and ends it.
bool ImageButton::scrolledPastDrift(const DisplayObject& content) const {
    const double dx = content.x() - scrollStart.x;
    const double dy = content.y() - scrollStart.y;
    return dx * dx + dy * dy > DRAG_DRIFT_SQR;
}

Rectangle ImageButton::pressBounds(const DisplayObject& button, bool inScrollingList) {
    const double margin = inScrollingList ? MAX_DRAG_DIST2 : MAX_DRAG_DIST;
    return button.boundsIn(nullptr).inflated(margin, margin);
}

// A cancelled touch still plays the sound but triggers nothing. typeIdx is not checked here and
// must be an index as typeIndex returns it.
void ImageButton::release(DisplayObject& button, int typeIdx, const Touch& touch) {
    const std::string_view sound = TYPE_SOUND_EFFECT[static_cast<std::size_t>(typeIdx)];
    if (!sound.empty()) call(VeskGlobal::services().playEffect, sound);
    if (!touch.cancelled) button.dispatchEventWith(Event::TRIGGERED, true);
}

void ImageButton::onTouch(TouchEvent& event) {
    const ScrolledContainer scrolled = ScrolledContainer::of(*this);
    const auto touch = event.touchOn(*this);
    // The pointer shows a hand over a button that it can press, and the arrow once it leaves.
    Input::setCursor(isEnabled() && touch ? Cursor::Hand : Cursor::Arrow);
    if (!isEnabled()) return;
    if (!touch) {
        setState(ButtonState::Up);
        return;
    }
    switch (touch->phase) {
        case TouchPhase::Hover: setState(ButtonState::Over); break;
        case TouchPhase::Began: {
            if (current == ButtonState::Down) break;
            // The bounds and the list's place are taken before Down is set, so the growth of the
            // press does not widen the bounds and the drift is measured from the start of the
            // press.
            setTriggerBounds(pressBounds(*this, scrolled.content != nullptr));
            if (scrolled.content) scrollStart = {scrolled.content->x(), scrolled.content->y()};
            setState(ButtonState::Down);
            if (scrolled.content) watchScroll(scrolled);
            showHelp();
            break;
        }
        case TouchPhase::Moved: {
            const bool inside = triggerBounds().contains(touch->global);
            // In a list, a press that has let go stays up even if the finger comes back; elsewhere
            // the button goes down again when the finger returns within the bounds.
            if (scrolled.content && current == ButtonState::Down) {
                if (!inside || scrolledPastDrift(*scrolled.content)) setState(ButtonState::Up);
            } else if (current == ButtonState::Down && !inside) {
                setState(ButtonState::Up);
            } else if (current == ButtonState::Up && inside && !scrolled.content) {
                setState(ButtonState::Down);
            }
            break;
        }
        case TouchPhase::Ended: {
            if (current != ButtonState::Down) break;
            // Up is set before the trigger, so a listener that disables the button has the last
            // word on its state.
            setState(ButtonState::Up);
            release(*this, typeIdx, *touch);
            break;
        }
        case TouchPhase::Stationary: break;
    }
}

}  // namespace zubrix
