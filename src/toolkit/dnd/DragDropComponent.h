#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "platform/controls/DropTarget.h"
#include "platform/controls/LayoutGroup.h"
#include "toolkit/dnd/DropTargetListener.h"

namespace zubrix {

class DragDropEvent;
class DragSourceComponent;
class Image;
class Quad;
class Scroller;

// A layout group that drags of its format ("aikotoba" by default) can enter. One that accepts drops shows
// a sign over its children while an accepted drag is over it: its layout tweens "enter_drop" and
// "exit_drop" when it has them, else dragEnteredSkin or a white quad at half alpha. One that does not
// accept drops hands the drag on to the component that holds it, which then takes the drop.
//
// A disabled component takes the touches aimed at its children itself and ignores drags.
class DragDropComponent : public LayoutGroup, public DropTarget {
public:
    static constexpr std::uint32_t ACCEPTING_COLOR = 0xFFFFFF;
    static constexpr double SIGN_ALPHA = 0.5;
    static constexpr double DEFAULT_SIGN_SIZE = 100;
    static constexpr std::string_view DEFAULT_FORMAT = "aikotoba";

    // The shared empty picture of 10 x 10 points that marks an empty slot.
    static void setEmptyTexture(Image& image);
    static bool hasEmptyTexture(const Image& image);

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    bool canDropTo(const DragDropComponent* target) const;
    void setDropTargetListener(DropTargetListener listener) { dropTargetListener = std::move(listener); }

    bool isEmpty() const { return !documentData.has_value(); }
    void clearData() { documentData.reset(); }
    // What the component holds for the screen; empty when it holds nothing.
    std::any documentData;

    const std::string& dragFormat() const { return dragFormat_; }
    void setDragFormat(std::string format) { dragFormat_ = std::move(format); }
    bool acceptDrop() const { return acceptDrop_; }
    void setAcceptDrop(bool accept) { acceptDrop_ = accept; }
    const Ref<DisplayObject>& dragEnteredSkin() const { return dragEnteredSkin_; }
    void setDragEnteredSkin(Ref<DisplayObject> skin) { dragEnteredSkin_ = std::move(skin); }
    double alphaWhenDisabled() const { return alphaWhenDisabled_; }
    void setAlphaWhenDisabled(double alpha) { alphaWhenDisabled_ = alpha; }
    DragDropComponent* parentTarget() const { return parentTarget_; }
    const Ref<DisplayObject>& acceptingSign() const { return acceptingSign_; }
    const Ref<Quad>& signQuad() const { return signQuad_; }

    // Never an empty rectangle: a side of 0 counts as 1.
    Rectangle boundsIn(const DisplayObject* space) const override;
    Ref<DisplayObject> hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    DragDropComponent() = default;
    void init() override;
    void initialize() override;

    bool isInScroller() const;
    void stopScrolling();
    // The source that the drag carries under this component's format, or null.
    DragSourceComponent* sourceOf(const DragDropEvent& event) const;
    virtual void dragEnterHandler(DragDropEvent& event, DragDropComponent& arrivedOn);
    virtual void dragExitHandler(DragDropEvent& event);
    virtual void dragDropHandler(DragDropEvent& event);

private:
    void onCreationComplete();
    void removeSign();
    bool startTween(std::string_view name);

    std::string dragFormat_{DEFAULT_FORMAT};
    bool acceptDrop_ = false;
    DropTargetListener dropTargetListener;
    DragDropComponent* parentTarget_ = nullptr;
    Ref<DisplayObject> acceptingSign_;
    Ref<Quad> signQuad_;
    Ref<DisplayObject> dragEnteredSkin_;
    Weak<Scroller> scroller;
    double alphaWhenDisabled_ = 0.5;
};

}  // namespace zubrix
