/*
 * Carries a control from its first use to drawing: setters record a change and mark the control
 * invalid, and a later validate() answers however many changes came before it with one refresh().
 * The first validate(), or arrival on a stage, goes through initializeNow(), which applies the
 * class style, runs initialize() and then validates. Drawing and hit-testing validate first, so
 * they work with the current size. Styles live in a service and are looked up by exact class.
 */
#include "platform/controls/Control.h"

#include <algorithm>
#include <map>

#include "platform/core/Services.h"
#include "platform/display/Stage.h"

namespace zubrix {
namespace {

struct GlobalStyles {
    std::map<std::type_index, std::function<void(Control&)>> byClass;
};

}  // namespace

const PropertyTable& Control::propertyTable() {
    using C = Control;
    static const PropertyTable table =
        PropertyTable(Sprite::propertyTable()).boolean<C>("isEnabled", &C::isEnabled, &C::setEnabled);
    return table;
}

void Control::setStyleOf(std::type_index type, std::function<void(Control&)> style) {
    auto& styles = service<GlobalStyles>().byClass;
    if (style)
        styles.insert_or_assign(type, std::move(style));
    else
        styles.erase(type);
}

void Control::init() {
    Sprite::init();
    addEventListener(Event::ADDED_TO_STAGE, this, [this](Event& event) {
        if (event.target() == this && !initialized) initializeNow();
    });
}

void Control::initializeNow() {
    // A style or an initialize() that calls validate() comes back here while `initialized` is
    // still false, and `initializing` stops it from starting over.
    if (initialized || initializing) return;
    initializing = true;
    auto& styles = service<GlobalStyles>().byClass;
    if (const auto found = styles.find(typeid(*this)); found != styles.end()) {
        // A copy, since the style may replace or remove its own entry in the map, which would
        // destroy the function while it runs.
        const auto style = found->second;
        style(*this);
    }
    initialize();
    initialized = true;
    initializing = false;
    // Must follow the two flags, or validate() would turn back to this method and refresh nothing.
    validate();
    dispatchEventWith(CREATION_COMPLETE);
}

void Control::setWidth(double width) {
    width = std::max(width, 0.0);
    // An unset size equals no number, so setting 0 on a measured control still makes its width
    // explicit.
    if (explicitWidth_ == width) return;
    explicitWidth_ = width;
    invalidate();
}

void Control::setHeight(double height) {
    height = std::max(height, 0.0);
    if (explicitHeight_ == height) return;
    explicitHeight_ = height;
    invalidate();
}

void Control::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

void Control::clearExplicitSize() {
    explicitWidth_.reset();
    explicitHeight_.reset();
    invalidate();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    invalidate();
}

void Control::invalidate() {
    invalid = true;
    requireRedraw();
}

void Control::validate() {
    if (isDisposed()) return;
    if (!initialized) {
        initializeNow();
        return;
    }
    // A refresh may change what it reads; it ends with the control valid unless it asked again.
    if (!invalid || validating) return;
    validating = true;
    // Cleared before refresh(), as clearing it afterwards would lose an invalidate() made inside
    // it.
    invalid = false;
    refresh();
    validating = false;
}

void Control::setActualSize(double measuredWidth, double measuredHeight) {
    const double width = explicitWidth_.value_or(measuredWidth);
    const double height = explicitHeight_.value_or(measuredHeight);
    // Each side is settled alone: an explicit width of 200 with a measured 120 by 40 gives 200 by
    // 40. An unchanged size dispatches no resize event.
    if (width == actualWidth_ && height == actualHeight_) return;
    actualWidth_ = width;
    actualHeight_ = height;
    requireRedraw();
    dispatchEventWith(Event::RESIZE);
}

void Control::sizeSkin(DisplayObject& skin, double width, double height) {
    skin.setPosition(0, 0);
    skin.setProperty("width", width);
    skin.setProperty("height", height);
    if (auto* control = dynamic_cast<Control*>(&skin)) control->validate();
}

Rectangle Control::boundsIn(const DisplayObject* space) const {
    const Rectangle own = transformationMatrixTo(space).mapBounds({0, 0, actualWidth_, actualHeight_});
    // With a clip rectangle set, children that stick out do not widen the bounds.
    if (clipRect()) return own;
    const Rectangle content = Sprite::boundsIn(space);
    if (content.isEmpty()) return own;
    return own.isEmpty() ? content : own.united(content);
}

Ref<DisplayObject> Control::hitTest(Point local) {
    validate();
    if (!isTouchHit(local)) return nullptr;
    if (auto hit = Sprite::hitTest(local)) return hit;
    if (Rectangle{0, 0, actualWidth_, actualHeight_}.contains(local)) return refOf(this);
    return nullptr;
}

void Control::render(Painter& painter) {
    validate();
    Sprite::render(painter);
}

}  // namespace zubrix
