/*
 * Scrolls a viewport by finger, by throw and by eased animation. A touch goes through onTouch() to
 * beginDrag() and on release to throwContent(); throws and eases then run in advanceTime() while
 * `animating` is set and the scroller is in the clock's juggler. Apart from the clamping in
 * refresh(), positions change through setPosition(), which places the viewport and bars before it
 * dispatches SCROLL. refresh() also measures the content and sets the limits that drags and
 * motions work against, so code that needs current limits validates first. In the paired arrays,
 * index 0 is horizontal and 1 vertical.
 */
#include "platform/controls/Scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/ScrollBar.h"
#include "platform/controls/TouchClaims.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {
namespace {

// Below this speed, in points a second, a throw has ended.
constexpr double MIN_SPEED = 5;
// The speed of a release is measured over the last part of the drag.
constexpr double SAMPLE_SPAN = 0.1;
// How hard a throw that crossed an edge is braked, and how fast a pulled edge springs back: the time in
// which the rest shrinks by a factor of e.
constexpr double EDGE_BRAKE_TIME = 0.04;
// 0.4 / 5 is 0.08 s, so after the snap duration e^-5, about 0.7 percent, of the pull is left: 60
// points shrink to 0.4, which counts as settled.
constexpr double SPRING_TIME = Scroller::ELASTIC_SNAP_DURATION / 5;
// Closer than this to the edge, a spring has arrived.
constexpr double SETTLED = 0.5;

double now() {
    return service<DisplayClock>().elapsedTime();
}

// Any name but "on" and "off", an unknown one included, gives Auto.
ScrollPolicy policyNamed(const std::string& name) {
    return name == "on" ? ScrollPolicy::On : name == "off" ? ScrollPolicy::Off : ScrollPolicy::Auto;
}

std::string nameOf(ScrollPolicy policy) {
    return policy == ScrollPolicy::On ? "on" : policy == ScrollPolicy::Off ? "off" : "auto";
}

}  // namespace

const PropertyTable& Scroller::propertyTable() {
    using S = Scroller;
    static const PropertyTable table =
        PropertyTable(Control::propertyTable())
            .number<S>("horizontalScrollPosition", &S::horizontalScrollPosition,
                       &S::setHorizontalScrollPosition)
            .number<S>("verticalScrollPosition", &S::verticalScrollPosition, &S::setVerticalScrollPosition)
            .boolean<S>("hasElasticEdges", &S::hasElasticEdges, &S::setElasticEdges)
            .number<S>("elasticity", &S::elasticity, &S::setElasticity)
            .number<S>("decelerationRate", &S::decelerationRate, &S::setDecelerationRate)
            .text<S>(
                "horizontalScrollPolicy", [](const S& s) { return nameOf(s.horizontalScrollPolicy()); },
                [](S& s, const std::string& name) { s.setHorizontalScrollPolicy(policyNamed(name)); })
            .text<S>(
                "verticalScrollPolicy", [](const S& s) { return nameOf(s.verticalScrollPolicy()); },
                [](S& s, const std::string& name) { s.setVerticalScrollPolicy(policyNamed(name)); });
    return table;
}

void Scroller::init() {
    Control::init();
    addChild(viewport_);
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(event); });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event& event) {
        if (event.target() == this) stopScrolling();
    });
}

// Unlike stopScrolling(), this gives up the claim and the juggler entry without moving the content
// or dispatching scroll events during disposal.
void Scroller::onDispose() {
    if (touchId >= 0) TouchClaims::release(touchId, *this);
    animating = false;
    service<DisplayClock>().juggler().remove(this);
    Control::onDispose();
}

void Scroller::setHorizontalScrollPosition(double value) {
    setPosition(0, value);
}

void Scroller::setVerticalScrollPosition(double value) {
    setPosition(1, value);
}

void Scroller::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    viewport_->setTouchable(enabled);
    // onTouch() ignores events while disabled, so a drag left running would not see its finger
    // lift.
    if (!enabled) stopScrolling();
}

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy) {
    policies[0] = policy;
    invalidate();
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy) {
    policies[1] = policy;
    invalidate();
}

void Scroller::setVerticalScrollBar(Ref<ScrollBar> bar) {
    if (bars[1]) bars[1]->removeFromParent(true);
    bars[1] = std::move(bar);
    if (bars[1]) addChild(bars[1]);
    invalidate();
}

void Scroller::setHorizontalScrollBar(Ref<ScrollBar> bar) {
    if (bars[0]) bars[0]->removeFromParent(true);
    bars[0] = std::move(bar);
    if (bars[0]) addChild(bars[0]);
    invalidate();
}

// On lets content that fits be dragged too: its limit is 0, so with elastic edges every pull is an
// overshoot that springs back.
bool Scroller::canScroll(int axis) const {
    const auto policy = policies[axis];
    return policy == ScrollPolicy::On || (policy == ScrollPolicy::Auto && maxPosition[axis] > 0);
}

double Scroller::clampTo(int axis, double value) const {
    return std::clamp(value, 0.0, maxPosition[axis]);
}

// Takes values beyond the limits as they are, since pulled edges need them. An equal value returns
// early, so SCROLL reports real changes only.
void Scroller::setPosition(int axis, double value) {
    if (position[axis] == value) return;
    position[axis] = value;
    placeViewport();
    onScrolled();
    dispatchEventWith(SCROLL);
}

void Scroller::placeViewport() {
    viewport_->setPosition(-position[0], -position[1]);
    for (int axis = 0; axis < 2; ++axis) {
        const auto& bar = bars[axis];
        if (!bar) continue;
        const double view = axis == 0 ? actualWidth() : actualHeight();
        // The limit is tested as well because policy On makes canScroll() true even for content
        // that fits.
        bar->setVisible(canScroll(axis) && maxPosition[axis] > 0);
        bar->setRange(view, contentSize[axis], position[axis]);
        // The bar works out its size in its refresh(), and the placing below reads that size.
        bar->validate();
        if (axis == 0)
            bar->setPosition(0, actualHeight() - bar->height());
        else
            bar->setPosition(actualWidth() - bar->width(), 0);
    }
}

void Scroller::refresh() {
    const LayoutSize content =
        measureContent(hasExplicitWidth() ? explicitWidth() : 0, hasExplicitHeight() ? explicitHeight() : 0);
    setActualSize(content.width, content.height);
    contentSize[0] = content.width;
    contentSize[1] = content.height;
    // Content 1000 wide in a view 300 wide gives a limit of 700. Content smaller than the view
    // gives 0, never a negative limit, which clampTo() could not take as its upper bound.
    maxPosition[0] = std::max(0.0, content.width - actualWidth());
    maxPosition[1] = std::max(0.0, content.height - actualHeight());
    // A drag or throw may hold the content beyond an edge; clamping then would make it jump back
    // instead of springing.
    if (!isScrolling()) {
        position[0] = clampTo(0, position[0]);
        position[1] = clampTo(1, position[1]);
    }
    setClipRect(Rectangle{0, 0, actualWidth(), actualHeight()});
    placeViewport();
    onScrolled();
}

void Scroller::scrollToPosition(double horizontal, double vertical, double duration) {
    // Brings the limits up to date before the target is clamped to them.
    validate();
    endMotion();
    horizontal = clampTo(0, horizontal);
    vertical = clampTo(1, vertical);
    // Returning here also keeps a zero duration out of the division in advanceTime().
    if (duration <= 0) {
        setPosition(0, horizontal);
        setPosition(1, vertical);
        return;
    }
    easeFrom[0] = position[0];
    easeFrom[1] = position[1];
    easeTo[0] = horizontal;
    easeTo[1] = vertical;
    easeTime = 0;
    easeDuration = duration;
    startMotion(Motion::Ease);
}

void Scroller::stopScrolling() {
    if (touchId >= 0) {
        TouchClaims::release(touchId, *this);
        touchId = -1;
    }
    // Read before the flags are cleared, so that a finger that was only resting, without a drag,
    // causes no SCROLL_COMPLETE.
    const bool was = isScrolling();
    dragging = false;
    endMotion();
    setPosition(0, clampTo(0, position[0]));
    setPosition(1, clampTo(1, position[1]));
    if (was) dispatchEventWith(SCROLL_COMPLETE);
}

void Scroller::startMotion(Motion kind) {
    motion = kind;
    // A scroller already in motion only changes its kind and is not added to the juggler twice.
    if (!animating) {
        animating = true;
        service<DisplayClock>().juggler().add(refOf(this));
    }
}

void Scroller::endMotion() {
    if (!animating) return;
    // This also makes isExpired() true and turns a further advanceTime() call into a no-op.
    animating = false;
    velocity[0] = velocity[1] = 0;
    service<DisplayClock>().juggler().remove(this);
}

void Scroller::onTouch(Event& event) {
    if (!isEnabled()) return;
    const auto& touches = static_cast<TouchEvent&>(event);
    // A touchId of -1 means that no finger is followed. The first touch is noted but not claimed,
    // so a button under it can still trigger; the claim comes with the drag.
    if (touchId < 0) {
        const auto began = touches.touchOn(*this, TouchPhase::Began);
        if (!began || TouchClaims::isClaimedByOther(began->id, *this)) return;
        validate();
        touchId = began->id;
        // Measured in the scroller's coordinates, not the viewport's, which move with the content
        // during a drag.
        touchStart = began->location(*this);
        startPosition[0] = position[0];
        startPosition[1] = position[1];
        samples.clear();
        samples.push_back({now(), {position[0], position[1]}});
        // Content in motion stops under the finger, which then drags it: the touch is no tap on a row.
        if (animating) {
            endMotion();
            beginDrag(touchStart);
        }
        return;
    }
    const auto touch = touches.touchOn(*this, std::nullopt, touchId);
    if (!touch) return;
    // The touch now belongs to another object, so there is no claim to release. A drag under way
    // ends as a throw, which also brings pulled content back inside.
    if (TouchClaims::isClaimedByOther(touchId, *this)) {
        touchId = -1;
        if (std::exchange(dragging, false)) throwContent();
        return;
    }
    const Point at = touch->location(*this);
    if (!dragging && touch->phase == TouchPhase::Moved) {
        const Point travel = at - touchStart;
        // Only axes that can scroll count, so a sideways swipe over a purely vertical scroller
        // starts no drag. With a distance of 6, a travel of exactly 6 is not yet enough.
        const bool far = (canScroll(0) && std::abs(travel.x) > dragDistance_) ||
                         (canScroll(1) && std::abs(travel.y) > dragDistance_);
        if (far) beginDrag(at);
        // beginDrag() resets touchId when its claim is refused.
        if (touchId < 0) return;
    }
    const Point moved = at - touchStart;
    if (dragging && touch->phase != TouchPhase::Stationary) {
        const double wanted[2] = {startPosition[0] - moved.x, startPosition[1] - moved.y};
        for (int axis = 0; axis < 2; ++axis) {
            if (!canScroll(axis)) continue;
            double value = wanted[axis];
            const double max = maxPosition[axis];
            // With a limit of 700 and an elasticity of 0.33, a wanted 760 becomes 719.8 and a
            // wanted -30 becomes -9.9. Without elastic edges they become 700 and 0.
            if (value < 0) value = elasticEdges ? value * elasticity_ : 0;
            if (value > max) value = elasticEdges ? max + (value - max) * elasticity_ : max;
            setPosition(axis, value);
        }
        if (touch->phase == TouchPhase::Moved) samples.push_back({now(), {position[0], position[1]}});
        // Drops old samples so the speed reflects the end of the drag, but keeps two, the fewest
        // that give a speed.
        while (samples.size() > 2 && samples.back().time - samples.front().time > SAMPLE_SPAN)
            samples.pop_front();
    }
    if (touch->phase == TouchPhase::Ended) {
        TouchClaims::release(touchId, *this);
        touchId = -1;
        if (dragging) {
            dragging = false;
            throwContent();
        }
    }
}

void Scroller::beginDrag(Point at) {
    if (!TouchClaims::claim(touchId, *this)) {
        touchId = -1;
        return;
    }
    // From here the content follows the finger from where it is now, without a jump.
    dragging = true;
    touchStart = at;
    startPosition[0] = position[0];
    startPosition[1] = position[1];
    samples.clear();
    samples.push_back({now(), {position[0], position[1]}});
    dispatchEventWith(SCROLL_START);
}

void Scroller::throwContent() {
    velocity[0] = velocity[1] = 0;
    if (samples.size() >= 2) {
        const auto& first = samples.front();
        const auto& last = samples.back();
        const double span = last.time - first.time;
        // A finger that rested longer than the span before lifting throws with no speed. Otherwise
        // 30 points in 0.1 s give 300 points a second, in the direction the position was changing.
        if (span > 0 && now() - last.time <= SAMPLE_SPAN) {
            velocity[0] = (last.position.x - first.position.x) / span;
            velocity[1] = (last.position.y - first.position.y) / span;
        }
    }
    samples.clear();
    startMotion(Motion::Throw);
    // A step of no time ends the motion at once if there is neither speed nor overshoot, so
    // SCROLL_COMPLETE need not wait for the next frame.
    advanceTime(0);
}

void Scroller::advanceTime(double seconds) {
    if (!animating || isDisposed()) return;
    // Listeners run during the step and may drop other references to the scroller; this one keeps
    // it alive until the end.
    const auto held = refOf(this);
    if (motion == Motion::Ease) {
        easeTime += seconds;
        const double ratio = std::min(1.0, easeTime / easeDuration);
        // Fast at first, then slowing: at half the time 1 - 0.5^3 = 0.875 of the way is done, so a
        // scroll from 0 to 400 stands at 350.
        const double eased = 1 - std::pow(1 - ratio, 3);
        for (int axis = 0; axis < 2; ++axis)
            setPosition(axis, easeFrom[axis] + (easeTo[axis] - easeFrom[axis]) * eased);
        if (ratio >= 1) {
            endMotion();
            dispatchEventWith(SCROLL_COMPLETE);
        }
        return;
    }
    bool moving = false;
    for (int axis = 0; axis < 2; ++axis) {
        double value = position[axis];
        double speed = velocity[axis];
        const double max = maxPosition[axis];
        const bool outside = value < 0 || value > max;
        if (outside) {
            const double edge = value < 0 ? 0 : max;
            // Beyond an edge there are two stages: content still moving outward is braked hard,
            // and once it is slow or heading inward its speed is dropped and the spring takes
            // over.
            const bool outward = (value < 0 && speed < 0) || (value > max && speed > 0);
            if (outward && std::abs(speed) >= MIN_SPEED) {
                speed *= std::exp(-seconds / EDGE_BRAKE_TIME);
                value += speed * seconds;
            } else {
                speed = 0;
                value = edge + (value - edge) * std::exp(-seconds / SPRING_TIME);
                if (std::abs(value - edge) < SETTLED) value = edge;
            }
        } else {
            value += speed * seconds;
            // The rate applies per millisecond, hence the factor of 1000. At 0.998 a speed of 1000
            // points a second falls to about 135 after one second, however the time is split into
            // frames.
            speed *= std::pow(decelerationRate_, seconds * 1000);
            if (!elasticEdges && (value < 0 || value > max)) {
                value = clampTo(axis, value);
                speed = 0;
            }
            if (std::abs(speed) < MIN_SPEED) speed = 0;
        }
        // Stored before setPosition(), because a SCROLL listener may stop the motion and zero the
        // velocity, which a later write would undo.
        velocity[axis] = speed;
        setPosition(axis, value);
        // Content outside the bounds counts as moving even at speed 0, or the spring would stop
        // halfway.
        if (speed != 0 || value < 0 || value > max) moving = true;
    }
    if (!moving && !isDisposed()) {
        endMotion();
        dispatchEventWith(SCROLL_COMPLETE);
    }
}

}  // namespace zubrix
