#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/core/Json.h"
#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/PropertyTable.h"
#include "platform/display/Tweenable.h"

namespace zubrix {

class DisplayObjectContainer;
class FragmentFilter;
class Painter;
class Stage;

// A node of the display tree: a position, pivot, scale, skew, rotation and alpha relative to its parent.
// Made by make<T>(); the parent holds it by Ref. Disposing an object takes it out of its parent, drops its
// listeners, mask and filter, and disposes its children.
//
// Every property is also reachable by name (properties()), from the one table that each class builds.
class DisplayObject : public EventDispatcher, public Tweenable {
public:
    ~DisplayObject() override;

    static const PropertyTable& propertyTable();
    virtual const PropertyTable& properties() const { return propertyTable(); }
    std::optional<PropertyValue> property(std::string_view name) const;
    bool setProperty(std::string_view name, const PropertyValue& value);
    std::optional<double> numberProperty(std::string_view name) const override;
    bool setNumberProperty(std::string_view name, double value) override;

    double x() const { return x_; }
    void setX(double x);
    double y() const { return y_; }
    void setY(double y);
    void setPosition(double x, double y);
    double pivotX() const { return pivotX_; }
    void setPivotX(double pivotX);
    double pivotY() const { return pivotY_; }
    void setPivotY(double pivotY);
    // Moves the pivot to the centre of the object's own bounds.
    void alignPivot();
    double scaleX() const { return scaleX_; }
    void setScaleX(double scaleX);
    double scaleY() const { return scaleY_; }
    void setScaleY(double scaleY);
    void setScale(double scale);
    double skewX() const { return skewX_; }
    void setSkewX(double skewX);
    double skewY() const { return skewY_; }
    void setSkewY(double skewY);
    // Radians, clockwise.
    double rotation() const { return rotation_; }
    void setRotation(double rotation);
    // An object of alpha 0 is not drawn, but still takes touches.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // An invisible object is neither drawn nor touched.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // An untouchable object, and all below it, lets touches through.
    bool isTouchable() const { return touchable_; }
    void setTouchable(bool touchable);
    const std::string& name() const { return name_; }
    void setName(std::string name);
    // Where the object sits in its tree, for reports: the names from the root down, an unnamed object as
    // its place among its siblings ("#2").
    std::string path() const;
    // Left out of snapshots and drawn live instead; off by default.
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode);

    // Free-form data that layouts and the app attach; a JSON object, made on first use.
    Json& userData();
    bool hasUserData() const { return userData_ != nullptr; }

    // Only where the mask, in this object's space, is drawn does this object show; inverted, only where
    // it is not. The mask is drawn by this object alone and belongs to no tree.
    const Ref<DisplayObject>& mask() const { return mask_; }
    void setMask(Ref<DisplayObject> mask, bool inverted = false);
    bool isMaskInverted() const { return maskInverted; }
    const Ref<FragmentFilter>& filter() const { return filter_; }
    void setFilter(Ref<FragmentFilter> filter);

    DisplayObjectContainer* parent() const { return parent_; }
    // The topmost ancestor, or this object.
    DisplayObject* root();
    // The stage when the object is on one.
    Stage* stage();
    void removeFromParent(bool dispose = false);
    // Whether this object or one below it has ever had a listener of "enterFrame": the frame's dispatch
    // passes over the subtrees without one.
    bool mayHearEnterFrame() const { return enterFrameHearers > 0; }
    // Changes whenever the object or one below it changes what it draws or where: a filter reuses what it
    // drew of the object while this stays the same.
    std::uint64_t changeStamp() const { return changeStamp_; }

    // Maps this object's space to its parent's.
    const Matrix& transformationMatrix() const;
    // Maps this object's space to that of `space`, an ancestor, descendant or relative, or to the space of
    // the root when `space` is null.
    Matrix transformationMatrixTo(const DisplayObject* space) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The bounds of the object's content in the space of `space` (null: the root's space).
    virtual Rectangle boundsIn(const DisplayObject* space) const;
    Rectangle bounds() const;
    // The bounds' size in the parent's space; setting it scales the object.
    double width() const { return bounds().width; }
    virtual void setWidth(double width);
    double height() const { return bounds().height; }
    virtual void setHeight(double height);

    // The visible, touchable object at a point of this object's space, honouring masks; null for none.
    virtual Ref<DisplayObject> hitTest(Point local);

    // Where the object's own content, drawn with no alpha, blend mode, mask or filter of its own, paints
    // every pixel opaque, in its own space; what lies under that area does not show. None when unknown.
    virtual std::optional<Rectangle> opaqueArea() const { return std::nullopt; }

    // Draws the content in the painter's current state, which already holds this object's transformation,
    // alpha and blend mode. Children are drawn by their containers through Painter::drawObject.
    virtual void render(Painter& painter);

protected:
    DisplayObject() = default;
    void onDispose() override;
    EventDispatcher* bubbleParent() const override;
    void onListenerTypeAdded(std::string_view type) override;

    // Content or placement changed: the next frame draws again.
    void requireRedraw();
    // Only a root hears this, for all below it.
    virtual void onRedrawRequired() {}
    bool isTouchHit(Point local) const;

private:
    friend class DisplayObjectContainer;

    void setTransformChanged();
    // Adds to the count of this object and of its ancestors.
    void countEnterFrameHearers(int change);

    double x_ = 0;
    double y_ = 0;
    double pivotX_ = 0;
    double pivotY_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double skewX_ = 0;
    double skewY_ = 0;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool dynamic_ = false;
    bool maskInverted = false;
    BlendMode blendMode_ = BlendMode::Auto;
    std::string name_;
    std::shared_ptr<Json> userData_;
    Ref<DisplayObject> mask_;
    Ref<FragmentFilter> filter_;
    DisplayObjectContainer* parent_ = nullptr;
    // The objects of this subtree, this one included, that have had a listener of "enterFrame".
    int enterFrameHearers = 0;
    std::uint64_t changeStamp_ = 0;
    mutable Matrix matrix;
    mutable bool matrixChanged = false;
};

}  // namespace zubrix
