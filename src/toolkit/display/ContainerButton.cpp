/*
 * Draws a background image with the sprite's children over it and makes the whole act as a button.
 * Touches arrive in onTouch, which moves the state through setState; the state then picks the
 * texture and the effect. A named tween from the toolkit's services goes first, and where none
 * starts the button scales itself about its centre. rest, offRest and currentTween tie press and
 * release together, so that the button returns to where it stood. An optional draw cache replaces
 * the normal drawing with a snapshot plus the parts that must stay live.
 */
#include "toolkit/display/ContainerButton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Input.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/Particle.h"
#include "toolkit/display/ScrolledContainer.h"

namespace zubrix {

namespace {

constexpr std::string_view PRESS_CURVE = "easeOutBack";

}  // namespace

ContainerButton::ContainerButton(Ref<Texture> texture)
    : backgroundImage(make<Image>(texture)), upTexture(texture) {}

void ContainerButton::init() {
    Sprite::init();
    // Marks the button as live for collectDynamics, so that a button inside another, cached button
    // is left out of the snapshot and its presses still show.
    setDynamic(true);
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(static_cast<TouchEvent&>(event)); });
    // A button taken off the stage in mid-press could otherwise come back grown and shifted.
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) { stopPressTweens(); });
}

const PropertyTable& ContainerButton::propertyTable() {
    using B = ContainerButton;
    static const PropertyTable table =
        PropertyTable(Sprite::propertyTable())
            .number<B>("width", &B::buttonWidth, &B::setWidth)
            .number<B>("height", &B::buttonHeight, &B::setHeight)
            .text<B>("state", &B::state, &B::setState)
            .boolean<B>("enabled", &B::isEnabled, &B::setEnabled)
            .number<B>("alphaWhenDisabled", &B::alphaWhenDisabled, &B::setAlphaWhenDisabled)
            .texture<B>("background", &B::background, &B::setBackground)
            .texture<B>(
                "disableTex", [](const B& button) { return button.disabledTexture; }, &B::setDisableTex)
            .number<B>("color", &B::color, &B::setColor)
            .text<B>("buttonType", &B::buttonType, &B::setButtonType)
            .number<B>(
                "dragDrift", [](const B& button) { return double(button.dragDrift()); },
                [](B& button, double drift) { button.setDragDrift(static_cast<int>(drift)); })
            .text<B>("helpMsg", &B::helpMsg, &B::setHelpMsg);
    return table;
}

void ContainerButton::setState(std::string state) {
    state_ = std::move(state);
    if (state_ == "down") {
        showDown();
    } else if (state_ == "up") {
        showUp();
    } else if (state_ == "disabled") {
        showDisabled();
    } else if (state_ != "over") {
        throw std::invalid_argument("Invalid button state: " + state_);
    }
}

void ContainerButton::showDown() {
    backgroundImage->setTexture(upTexture);
    // A press tween that is already running goes on; a running release is removed here, wherever
    // it has got to.
    if (dropTweenUnless(pressTween.lock().get())) return;
    if (startTween("pressed")) return;
    // A named tween still running is brought to its end first, so that rest is not read in
    // mid-motion.
    call(VeskGlobal::services().finishTween, *this);
    // A press that catches the release on its way back starts from the rest position, not from where the
    // release has got to, so that rapid taps do not make the button creep.
    if (!std::exchange(offRest, true)) rest = {x(), y()};
    const double width = buttonWidth();
    const double height = buttonHeight();
    if (width <= 0 || height <= 0) return;
    // The smaller factor wins, so the longer side grows by PRESS_GROWTH and the shape is kept.
    // With a growth of 10, for instance, a 200 by 100 button gets min(1.05, 1.1) = 1.05 and moves
    // by -5 and -2.5, which keeps its centre still.
    const double scale =
        std::min((ImageButton::PRESS_GROWTH + width) / width, (ImageButton::PRESS_GROWTH + height) / height);
    pressTween = tweenSelf(ImageButton::PRESS_SECONDS, scale,
                           {rest.x + (1 - scale) / 2 * width, rest.y + (1 - scale) / 2 * height});
    currentTween = pressTween;
}

void ContainerButton::showUp() {
    // Only the first showUp after a disabled state restores the alpha, through the "enabled" tween
    // or directly.
    if (std::exchange(recentlyDisabled, false) && !startTween("enabled")) setAlpha(1);
    backgroundImage->setTexture(upTexture);
    if (dropTweenUnless(releaseTween.lock().get())) return;
    if (startTween("released")) return;
    call(VeskGlobal::services().finishTween, *this);
    // Only a press has a place to come back to; a button that was never pressed stays where it was put.
    if (!offRest) return;
    // Already back at rest, so no tween is needed; clearing offRest lets the next press record a
    // new rest position.
    if (scaleX() == 1 && scaleY() == 1 && x() == rest.x && y() == rest.y) {
        offRest = false;
        return;
    }
    releaseTween = tweenSelf(ImageButton::RELEASE_SECONDS, 1, rest);
    currentTween = releaseTween;
}

// A running release tween is left alone, so a button disabled by its own tap still settles back to
// rest.
void ContainerButton::showDisabled() {
    backgroundImage->setTexture(disabledTexture ? disabledTexture : upTexture);
    recentlyDisabled = true;
    if (!startTween("disabled")) setAlpha(alphaWhenDisabled_);
}

void ContainerButton::showHelp() {
    if (helpMsg_.empty()) return;
    call(VeskGlobal::services().showBalloon, helpMsg_, boundsIn(nullptr).y, buttonHeight());
}

// True only while keep itself is the running tween. A null keep matches nothing, so whatever tween
// is running is then removed from the juggler.
bool ContainerButton::dropTweenUnless(const Tween* keep) {
    const auto current = currentTween.lock();
    if (!current) return false;
    if (current.get() == keep) return true;
    service<DisplayClock>().juggler().remove(current.get());
    currentTween.reset();
    return false;
}

void ContainerButton::stopPressTweens() {
    if (const auto current = currentTween.lock()) service<DisplayClock>().juggler().remove(current.get());
    currentTween.reset();
    if (!std::exchange(offRest, false)) return;
    setScale(1);
    setPosition(rest.x, rest.y);
}

// False when the slot is empty or no tween of that name started; the callers then fall back on
// their own effect.
bool ContainerButton::startTween(std::string_view name) {
    const auto& start = VeskGlobal::services().startTweenWithoutFinish;
    return start && start(*this, name);
}

Ref<Tween> ContainerButton::tweenSelf(double seconds, double scale, Point to) {
    auto tween = service<DisplayClock>().juggler().tween(refOf(this), seconds, PRESS_CURVE);
    tween->animate("scaleX", scale);
    tween->animate("scaleY", scale);
    tween->animate("x", to.x);
    tween->animate("y", to.y);
    // Forgotten when done, so that a later move counts as the rest position again.
    tween->setOnComplete(whileAlive([this, done = tween.get()] {
        // done is only compared, never followed; capturing the Ref instead would make the tween
        // own itself through its callback. The end of a press leaves offRest set, as the button
        // still stands grown.
        if (currentTween.lock().get() == done) currentTween.reset();
        if (releaseTween.lock().get() == done) offRest = false;
    }));
    return tween;
}

void ContainerButton::setEnabled(bool enabled) {
    // Without this a repeated call would run the state's effect again, and enabling an enabled
    // button would end a press under the finger.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    setState(enabled ? "up" : "disabled");
}

void ContainerButton::setAlphaWhenDisabled(double alpha) {
    alphaWhenDisabled_ = alpha;
    if (!enabled_) setState("disabled");
}

double ContainerButton::buttonWidth() const {
    return backgroundImage->localWidth();
}

double ContainerButton::buttonHeight() const {
    return backgroundImage->localHeight();
}

void ContainerButton::setWidth(double width) {
    if (width <= 0) return;
    backgroundImage->setLocalSize(width, buttonHeight());
    requireRedraw();
}

void ContainerButton::setHeight(double height) {
    if (height <= 0) return;
    backgroundImage->setLocalSize(buttonWidth(), height);
    requireRedraw();
}

Ref<Texture> ContainerButton::background() const {
    return backgroundImage->texture();
}

void ContainerButton::setBackground(Ref<Texture> texture) {
    if (!texture) return;
    upTexture = texture;
    // The size is read before the swap and put back after it, so that the new picture fills the
    // button's present size.
    const double width = buttonWidth();
    const double height = buttonHeight();
    backgroundImage->setTexture(std::move(texture));
    backgroundImage->setLocalSize(width, height);
    requireRedraw();
}

std::optional<Rectangle> ContainerButton::scale9Grid() const {
    return backgroundImage->scale9Grid();
}

void ContainerButton::setScale9Grid(std::optional<Rectangle> grid) {
    backgroundImage->setScale9Grid(grid);
    requireRedraw();
}

std::uint32_t ContainerButton::color() const {
    return backgroundImage->color();
}

void ContainerButton::setColor(std::uint32_t color) {
    backgroundImage->setColor(color);
    requireRedraw();
}

void ContainerButton::setButtonType(const std::string& type) {
    const auto index = ImageButton::typeIndex(type);
    if (!index) return;
    typeIdx = *index;
    typeText = type;
}

// Only the top left corner is mapped; the size is the background's own, whatever the scale between
// the button and space.
Rectangle ContainerButton::boundsIn(const DisplayObject* space) const {
    const Point origin = transformationMatrixTo(space).map({0, 0});
    return {origin.x, origin.y, buttonWidth(), buttonHeight()};
}

Ref<DisplayObject> ContainerButton::hitTest(Point local) {
    if (!isVisible() || !isTouchable()) return nullptr;
    if (mask() && !mask()->hitTest(local)) return nullptr;
    // The children's hit first, past the sprite's own test; then the button's area.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    if (auto hit = DisplayObjectContainer::hitTest(local)) return hit;
    // The left and top edges are inside, the right and bottom ones are not: at a width of 200, x =
    // 199.9 hits and x = 200 misses.
    if (local.x >= 0 && local.x < buttonWidth() && local.y >= 0 && local.y < buttonHeight())
        return refOf(this);
    return nullptr;
}

void ContainerButton::enableDrawCache(bool enable) {
    // The old cache goes first: while it is in place, render draws the old picture instead of the
    // contents.
    dropDrawCache();
    if (!enable) return;
    const auto& services = VeskGlobal::services();
    // render calls renderDrawCache unchecked and relies on this test.
    if (!services.convertToBitmap || !services.renderDrawCache) return;
    collectDynamics(*this);
    std::vector<DisplayObject*> live;
    for (const auto& each : dynamics)
        if (const auto held = each.lock()) live.push_back(held.get());
    const Bitmap snapshot = services.convertToBitmap(*this, static_cast<int>(std::ceil(buttonWidth())),
                                                     static_cast<int>(std::ceil(buttonHeight())), live);
    drawCacheTexture = Owned(Texture::fromBitmap(snapshot));
    drawCache = make<Image>(drawCacheTexture.get());
    requireRedraw();
}

// A dynamic child is taken whole and nothing below it is searched; plain containers are searched
// at any depth.
void ContainerButton::collectDynamics(const DisplayObjectContainer& container) {
    for (const auto& child : container.children()) {
        if (child->isDynamic() || as<Particle>(child)) {
            dynamics.push_back(child);
        } else if (const auto inner = as<DisplayObjectContainer>(child)) {
            collectDynamics(*inner);
        }
    }
}

void ContainerButton::dropDrawCache() {
    dynamics.clear();
    if (!drawCache) return;
    // The image is disposed of before the texture that it draws.
    std::exchange(drawCache, nullptr)->dispose();
    drawCacheTexture.dispose();
    requireRedraw();
}

void ContainerButton::render(Painter& painter) {
    if (drawCache) {
        std::vector<DisplayObject*> live;
        for (const auto& each : dynamics)
            if (const auto held = each.lock()) live.push_back(held.get());
        VeskGlobal::services().renderDrawCache(painter, alpha(), *drawCache, live);
        return;
    }
    // The background is not one of the children, so it is drawn here, beneath them, with the two
    // alphas multiplied.
    painter.drawObjectAt(*backgroundImage, backgroundImage->transformationMatrix(),
                         alpha() * backgroundImage->alpha());
    Sprite::render(painter);
}

void ContainerButton::onDispose() {
    dropDrawCache();
    if (const auto current = currentTween.lock()) service<DisplayClock>().juggler().remove(current.get());
    currentTween.reset();
    Sprite::onDispose();
}

void ContainerButton::onTouch(TouchEvent& event) {
    if (!enabled_) return;
    const ScrolledContainer scrolled = ScrolledContainer::of(*this);
    const auto touch = event.touchOn(*this);
    // The pointer shows a hand over the button, and the arrow once it leaves.
    Input::setCursor(touch ? Cursor::Hand : Cursor::Arrow);
    if (!touch) {
        setState("up");
        return;
    }
    switch (touch->phase) {
        case TouchPhase::Hover: setState("over"); break;
        case TouchPhase::Began: {
            // A second touch while the button is down keeps the bounds and the start point of the
            // first.
            if (state_ == "down") break;
            triggerBounds = ImageButton::pressBounds(*this, scrolled.content != nullptr);
            if (scrolled.content) scrollStart = touch->global;
            setState("down");
            showHelp();
            break;
        }
        case TouchPhase::Moved: {
            const bool inside = triggerBounds.contains(touch->global);
            if (scrolled.content && state_ == "down") {
                const double drift =
                    std::abs(touch->global.x - scrollStart.x) + std::abs(touch->global.y - scrollStart.y);
                // In a scroller the press ends for good until the next Began. The drift is the sum
                // of both axes, so with a dragDrift_ of 10 a move of 6 across and 5 down makes 11
                // and lets go.
                if (!inside || drift > dragDrift_) setState("up");
            } else if (state_ == "down" && !inside) {
                setState("up");
            } else if (state_ == "up" && inside && !scrolled.content) {
                // Outside a scroller the finger can slide back in and press again.
                setState("down");
            }
            break;
        }
        case TouchPhase::Ended: {
            if (state_ != "down") break;
            // Comes before release, so that a state set by whatever release sets off, such as
            // "disabled", is not overwritten.
            setState("up");
            ImageButton::release(*this, typeIdx, *touch);
            break;
        }
        case TouchPhase::Stationary: break;
    }
}

}  // namespace zubrix
