/*
 * Holds an object's placement and look, and derives its matrices, bounds, touch hits and change
 * stamps from them. The placement setters ignore an unchanged value; otherwise they mark the
 * matrix stale and ask for a redraw, while the matrix itself is computed at the next read.
 * Conversions between spaces chain these matrices along the parent pointers, and bounds, sizes and
 * hit tests build on the conversions. A redraw request climbs the same pointers, stamps the object
 * and its ancestors, and ends at the topmost object's hook.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace zubrix {

DisplayObject::~DisplayObject() = default;

const PropertyTable& DisplayObject::propertyTable() {
    using D = DisplayObject;
    // Built once, on the first call, and shared by the objects that use it.
    static const PropertyTable table =
        PropertyTable()
            .number<D>("x", &D::x, &D::setX)
            .number<D>("y", &D::y, &D::setY)
            .number<D>("pivotX", &D::pivotX, &D::setPivotX)
            .number<D>("pivotY", &D::pivotY, &D::setPivotY)
            .number<D>("scaleX", &D::scaleX, &D::setScaleX)
            .number<D>("scaleY", &D::scaleY, &D::setScaleY)
            // Reads as scaleX; sets both.
            .number<D>("scale", &D::scaleX, &D::setScale)
            .number<D>("skewX", &D::skewX, &D::setSkewX)
            .number<D>("skewY", &D::skewY, &D::setSkewY)
            .number<D>("rotation", &D::rotation, &D::setRotation)
            .number<D>("alpha", &D::alpha, &D::setAlpha)
            .number<D>("width", &D::width, &D::setWidth)
            .number<D>("height", &D::height, &D::setHeight)
            .boolean<D>("visible", &D::isVisible, &D::setVisible)
            .boolean<D>("touchable", &D::isTouchable, &D::setTouchable)
            .boolean<D>("dynamic", &D::isDynamic, &D::setDynamic)
            .text<D>("name", &D::name, &D::setName)
            .text<D>(
                "blendMode", [](const D& object) { return std::string(nameOf(object.blendMode())); },
                [](D& object, const std::string& name) {
                    // An unknown name falls back to Auto instead of failing.
                    object.setBlendMode(blendModeNamed(name).value_or(BlendMode::Auto));
                });
    return table;
}

std::optional<PropertyValue> DisplayObject::property(std::string_view name) const {
    return properties().get(*this, name);
}

bool DisplayObject::setProperty(std::string_view name, const PropertyValue& value) {
    return properties().set(*this, name, value);
}

std::optional<double> DisplayObject::numberProperty(std::string_view name) const {
    // Checked first, because std::get below throws when the value holds a boolean or a text.
    if (properties().typeOf(name) != PropertyType::Number) return std::nullopt;
    return std::get<double>(*property(name));
}

bool DisplayObject::setNumberProperty(std::string_view name, double value) {
    return setProperty(name, value);
}

void DisplayObject::setX(double x) {
    if (x_ == x) return;
    x_ = x;
    setTransformChanged();
}

void DisplayObject::setY(double y) {
    if (y_ == y) return;
    y_ = y;
    setTransformChanged();
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setPivotX(double pivotX) {
    if (pivotX_ == pivotX) return;
    pivotX_ = pivotX;
    setTransformChanged();
}

void DisplayObject::setPivotY(double pivotY) {
    if (pivotY_ == pivotY) return;
    pivotY_ = pivotY;
    setTransformChanged();
}

void DisplayObject::alignPivot() {
    // The pivot is a point of the object's own space, so the bounds are taken there too. The
    // position stays as it is, which moves the picture: with bounds of 100 by 40 from the origin
    // the pivot becomes (50, 20), and that point now lies at (x, y) in the parent.
    const Point center = boundsIn(this).center();
    setPivotX(center.x);
    setPivotY(center.y);
}

void DisplayObject::setScaleX(double scaleX) {
    if (scaleX_ == scaleX) return;
    scaleX_ = scaleX;
    setTransformChanged();
}

void DisplayObject::setScaleY(double scaleY) {
    if (scaleY_ == scaleY) return;
    scaleY_ = scaleY;
    setTransformChanged();
}

void DisplayObject::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void DisplayObject::setSkewX(double skewX) {
    if (skewX_ == skewX) return;
    skewX_ = skewX;
    setTransformChanged();
}

void DisplayObject::setSkewY(double skewY) {
    if (skewY_ == skewY) return;
    skewY_ = skewY;
    setTransformChanged();
}

void DisplayObject::setRotation(double rotation) {
    if (rotation_ == rotation) return;
    rotation_ = rotation;
    setTransformChanged();
}

void DisplayObject::setAlpha(double alpha) {
    // Clamped before the comparison, so that setting 1.5 on an object of alpha 1 counts as no
    // change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    requireRedraw();
}

void DisplayObject::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    requireRedraw();
}

void DisplayObject::setTouchable(bool touchable) {
    touchable_ = touchable;
}

void DisplayObject::setName(std::string name) {
    name_ = std::move(name);
}

std::string DisplayObject::path() const {
    std::vector<std::string> steps;
    for (const DisplayObject* object = this; object; object = object->parent_) {
        // Only an object with a parent can be named by its place, so an unnamed topmost one
        // becomes "(root)". The steps are gathered upwards and joined in reverse: the unnamed
        // third child of "menu", itself under an unnamed root, gives "(root)/menu/#2".
        if (!object->name_.empty() || !object->parent_) {
            steps.push_back(object->name_.empty() ? "(root)" : object->name_);
            continue;
        }
        const auto& siblings = object->parent_->children();
        const auto at =
            std::find_if(siblings.begin(), siblings.end(),
                         [object](const Ref<DisplayObject>& each) { return each.get() == object; });
        steps.push_back("#" + std::to_string(at - siblings.begin()));
    }
    std::string path;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) path += (path.empty() ? "" : "/") + *step;
    return path;
}

void DisplayObject::setBlendMode(BlendMode mode) {
    if (blendMode_ == mode) return;
    blendMode_ = mode;
    requireRedraw();
}

Json& DisplayObject::userData() {
    if (!userData_) userData_ = std::make_shared<Json>(Json::object());
    return *userData_;
}

void DisplayObject::setMask(Ref<DisplayObject> mask, bool inverted) {
    mask_ = std::move(mask);
    maskInverted = inverted;
    // There is no comparison with the old mask, so setting the same one again still redraws.
    requireRedraw();
}

void DisplayObject::setFilter(Ref<FragmentFilter> filter) {
    filter_ = std::move(filter);
    requireRedraw();
}

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

Stage* DisplayObject::stage() {
    // Null when the topmost object is not a Stage, as in a tree that is not attached to one.
    return dynamic_cast<Stage*>(root());
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        // Without a parent there is nothing to leave, but the caller's wish to dispose still
        // holds.
        this->dispose();
    }
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (!matrixChanged) return matrix;
    matrixChanged = false;
    // Without skew both axes turn by the same angle, so one sine and one cosine serve both, and an
    // unrotated object needs neither. A quarter turn at scale 2 gives about a = 0, b = 2, c = -2,
    // d = 0.
    if (skewX_ == 0 && skewY_ == 0) {
        const double cos = rotation_ == 0 ? 1 : std::cos(rotation_);
        const double sin = rotation_ == 0 ? 0 : std::sin(rotation_);
        matrix = {scaleX_ * cos, scaleX_ * sin, -scaleY_ * sin, scaleY_ * cos, 0, 0};
    } else {
        matrix = {scaleX_ * std::cos(skewY_ + rotation_),
                  scaleX_ * std::sin(skewY_ + rotation_),
                  -scaleY_ * std::sin(skewX_ + rotation_),
                  scaleY_ * std::cos(skewX_ + rotation_),
                  0,
                  0};
    }
    // Chosen so that the pivot lands exactly on (x, y), which needs the four other values first.
    // With x = 100, pivotX = 10, scaleX = 2 and no rotation or skew, tx is 80, and the local 10
    // maps to 20 + 80 = 100.
    matrix.tx = x_ - pivotX_ * matrix.a - pivotY_ * matrix.c;
    matrix.ty = y_ - pivotX_ * matrix.b - pivotY_ * matrix.d;
    return matrix;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* space) const {
    if (space == this) return {};
    if (space && space == parent_) return transformationMatrix();
    Matrix toRoot;
    for (const DisplayObject* node = this; node; node = node->parent_) {
        // Tested before the node's matrix is applied: the result is to be in this ancestor's own
        // space, so its placement must stay out.
        if (node == space) return toRoot;
        // The right-hand matrix applies first, so each ancestor's goes on the left.
        toRoot = node->transformationMatrix() * toRoot;
    }
    if (!space) return toRoot;
    // `space` is no ancestor: up to the common root, then down to `space`.
    Matrix spaceToRoot;
    for (const DisplayObject* node = space; node; node = node->parent_)
        spaceToRoot = node->transformationMatrix() * spaceToRoot;
    // Both products include the matrix of the topmost object, which cancels out here. That holds
    // only when the two objects share a tree.
    return spaceToRoot.inverted() * toRoot;
}

Point DisplayObject::localToGlobal(Point local) const {
    return transformationMatrixTo(nullptr).map(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return transformationMatrixTo(nullptr).inverted().map(global);
}

Rectangle DisplayObject::boundsIn(const DisplayObject* space) const {
    // A plain object has no content to measure, so its bounds are an empty rectangle at its
    // origin.
    const Point origin = transformationMatrixTo(space).map({});
    return {origin.x, origin.y, 0, 0};
}

Rectangle DisplayObject::bounds() const {
    // Without a parent the object is measured in its own space, where its own position and scale
    // play no part.
    return boundsIn(parent_ ? static_cast<const DisplayObject*>(parent_) : this);
}

void DisplayObject::setWidth(double width) {
    const double current = this->width();
    // A scale of 0 hides how wide the content is, so it is measured at scale 1 first. Under an
    // unscaled parent, content 50 wide that is set to 100 goes from scale 0 to 1 and then to 2.
    // Content that has no width even then stays at scale 1, which avoids a division by zero.
    if (current == 0) {
        if (scaleX_ == 0) {
            setScaleX(1);
            if (this->width() != 0) setScaleX(width / this->width());
        }
        return;
    }
    // Scales in proportion, so that a mirrored object keeps its negative sign for a positive
    // width. At scaleX 0.5 and width 20, a new width of 60 gives 1.5. With rotation or skew the
    // height of the content adds to the width too, so the result can differ from the one asked
    // for.
    setScaleX(scaleX_ * width / current);
}

void DisplayObject::setHeight(double height) {
    const double current = this->height();
    // Measures at scale 1 first, as setWidth() does.
    if (current == 0) {
        if (scaleY_ == 0) {
            setScaleY(1);
            if (this->height() != 0) setScaleY(height / this->height());
        }
        return;
    }
    setScaleY(scaleY_ * height / current);
}

bool DisplayObject::isTouchHit(Point local) const {
    if (!visible_ || !touchable_) return false;
    if (!mask_) return true;
    // The mask's matrix leads from the mask's space to this object's, so the inverse brings the
    // point into the mask.
    const Point inMask = mask_->transformationMatrix().inverted().map(local);
    // The mask counts by its bounding rectangle here, not by its drawn shape; the comparison swaps
    // inside and outside for an inverted mask.
    return mask_->boundsIn(mask_.get()).contains(inMask) != maskInverted;
}

Ref<DisplayObject> DisplayObject::hitTest(Point local) {
    if (!isTouchHit(local) || !boundsIn(this).contains(local)) return nullptr;
    return refOf(this);
}

void DisplayObject::render(Painter&) {}

void DisplayObject::onDispose() {
    // Leaves the parent while mask and filter are still in place. A container has already left by
    // the time it gets here, so the call then does nothing.
    removeFromParent();
    mask_ = nullptr;
    filter_ = nullptr;
    EventDispatcher::onDispose();
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

void DisplayObject::onListenerTypeAdded(std::string_view type) {
    if (type == Event::ENTER_FRAME) countEnterFrameHearers(1);
}

void DisplayObject::countEnterFrameHearers(int change) {
    // Each node holds the sum for its whole subtree, so a change must reach every ancestor. Adding
    // or removing a child passes that child's whole count through here.
    for (DisplayObject* node = this; node; node = node->parent_) node->enterFrameHearers += change;
}

void DisplayObject::requireRedraw() {
    // One counter serves all objects, so a new stamp differs from those that any object got
    // before.
    static std::uint64_t changes = 0;
    const std::uint64_t stamp = ++changes;
    DisplayObject* top = this;
    // The same stamp goes to the object and up to the root, so a container's stamp tells of a
    // change anywhere below it, while siblings keep theirs.
    top->changeStamp_ = stamp;
    while (top->parent_) {
        top = top->parent_;
        top->changeStamp_ = stamp;
    }
    top->onRedrawRequired();
}

void DisplayObject::setTransformChanged() {
    // Only this object's matrix goes stale: those of its children are relative to it and stay
    // valid.
    matrixChanged = true;
    requireRedraw();
}

}  // namespace zubrix
