/*
 * Runs the receiving side of a drag. Enter, exit and drop events reach the component under the
 * finger, which handles them if it accepts drops and otherwise passes them to its direct parent
 * component, and so on outwards. The accepting component asks its listener, then shows feedback
 * through a layout tween or, failing that, a sign drawn over its content. The parent link is set
 * in initialize() and the default sign is built at creation complete, so both must have run before
 * a drag can be forwarded or marked.
 */
#include "toolkit/dnd/DragDropComponent.h"

#include <algorithm>

#include "platform/controls/DragDropEvent.h"
#include "platform/controls/DragDropManager.h"
#include "platform/controls/Scroller.h"
#include "platform/core/Services.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ScrolledContainer.h"
#include "toolkit/dnd/DragSourceComponent.h"

namespace zubrix {

namespace {

constexpr double EMPTY_SIDE = 10;

struct EmptyTexture {
    Ref<Texture> texture;
};

}  // namespace

void DragDropComponent::setEmptyTexture(Image& image) {
    auto& shared = service<EmptyTexture>();
    if (!shared.texture) shared.texture = Texture::empty(EMPTY_SIDE, EMPTY_SIDE);
    image.setTexture(shared.texture);
}

// Compares by identity with the one shared texture, so another blank picture of the same size
// doesn't count as empty. If the shared texture doesn't exist yet, no image can be carrying it,
// hence the false.
bool DragDropComponent::hasEmptyTexture(const Image& image) {
    auto& shared = service<EmptyTexture>();
    if (!shared.texture) {
        shared.texture = Texture::empty(EMPTY_SIDE, EMPTY_SIDE);
        return false;
    }
    return image.texture() == shared.texture;
}

const PropertyTable& DragDropComponent::propertyTable() {
    using D = DragDropComponent;
    static const PropertyTable table =
        PropertyTable(LayoutGroup::propertyTable())
            .text<D>("dragFormat", &D::dragFormat, &D::setDragFormat)
            .boolean<D>("acceptDrop", &D::acceptDrop, &D::setAcceptDrop)
            .number<D>("alphaWhenDisabled", &D::alphaWhenDisabled, &D::setAlphaWhenDisabled);
    return table;
}

void DragDropComponent::init() {
    LayoutGroup::init();
    setDynamic(true);
    addEventListener(DragDropEvent::DRAG_ENTER, this,
                     [this](Event& event) { dragEnterHandler(static_cast<DragDropEvent&>(event), *this); });
    addEventListener(DragDropEvent::DRAG_EXIT, this,
                     [this](Event& event) { dragExitHandler(static_cast<DragDropEvent&>(event)); });
    addEventListener(DragDropEvent::DRAG_DROP, this,
                     [this](Event& event) { dragDropHandler(static_cast<DragDropEvent&>(event)); });
    addEventListener(CREATION_COMPLETE, this, [this](Event&) { onCreationComplete(); });
}

void DragDropComponent::initialize() {
    LayoutGroup::initialize();
    // Only the direct parent counts: with any other container in between, the cast gives null and
    // nothing is forwarded. The pointer is plain and owns nothing.
    parentTarget_ = dynamic_cast<DragDropComponent*>(parent());
}

// Picks the size of the default sign. A full explicit size is used as it stands, and the scroller
// lookup is then skipped. Otherwise the actual size is used, and if a side of it is 0, that of the
// scrolled content: an actual 80 x 0 around content of 80 x 300 gives a quad of 80 x 300. With no
// content either, the quad is 100 x 100.
void DragDropComponent::onCreationComplete() {
    double width = explicitWidth();
    double height = explicitHeight();
    if (!hasExplicitWidth() || !hasExplicitHeight()) {
        const ScrolledContainer held = ScrolledContainer::of(*this);
        if (held.scroller) scroller = as<Scroller>(refOf(static_cast<DisplayObject*>(held.scroller)));
        width = actualWidth();
        height = actualHeight();
        if (width == 0 || height == 0) {
            if (held.content) {
                width = held.content->width();
                height = held.content->height();
            } else {
                setActualSize(1, 1);
                width = height = DEFAULT_SIGN_SIZE;
            }
        }
    }
    signQuad_ = make<Quad>(width, height, ACCEPTING_COLOR);
    signQuad_->setAlpha(SIGN_ALPHA);
}

Rectangle DragDropComponent::boundsIn(const DisplayObject* space) const {
    Rectangle bounds = LayoutGroup::boundsIn(space);
    bounds.width = std::max(bounds.width, 1.0);
    bounds.height = std::max(bounds.height, 1.0);
    return bounds;
}

Ref<DisplayObject> DragDropComponent::hitTest(Point local) {
    auto hit = LayoutGroup::hitTest(local);
    // The hit is replaced only when it landed on a child; a miss stays a miss, so a disabled
    // component doesn't claim touches outside its content.
    if (hit && hit.get() != this && !isEnabled()) return refOf(static_cast<DisplayObject*>(this));
    return hit;
}

void DragDropComponent::render(Painter& painter) {
    LayoutGroup::render(painter);
    // The sign is not a child: it is drawn by hand after the children, which puts it on top and
    // keeps it out of layout and hit testing.
    if (acceptingSign_) painter.drawObject(*acceptingSign_);
}

bool DragDropComponent::isInScroller() const {
    return !scroller.expired() || (parentTarget_ && parentTarget_->isInScroller());
}

// Stops the nearest scroller that is actually moving. One that is idle is passed over and the
// search goes on through the parent components.
void DragDropComponent::stopScrolling() {
    if (const auto held = scroller.lock(); held && held->isScrolling()) {
        held->stopScrolling();
    } else if (parentTarget_) {
        parentTarget_->stopScrolling();
    }
}

bool DragDropComponent::canDropTo(const DragDropComponent* target) const {
    if (!target || !target->isEnabled() || target == this) return false;
    // A component that doesn't accept drops stands for a slot inside its parent. Dropping on that
    // parent, or on a sibling slot that would hand the drop to the same parent, would lead back to
    // where the drag came from, so both are refused.
    if (!acceptDrop_) {
        if (target == parentTarget_) return false;
        if (!target->acceptDrop() && target->parentTarget() == parentTarget_) return false;
    }
    return true;
}

DragSourceComponent* DragDropComponent::sourceOf(const DragDropEvent& event) const {
    const std::any value = event.dragData().dataForFormat(dragFormat_);
    // The pointer form of any_cast gives null on a missing or different type instead of throwing.
    // The result is not owning, so it is good only while something else holds the source.
    if (const auto* source = std::any_cast<Ref<DragSourceComponent>>(&value)) return source->get();
    return nullptr;
}

// False means that no tween was started, either because no starter is installed or because it
// declined; callers then handle the sign themselves.
bool DragDropComponent::startTween(std::string_view name) {
    const auto& start = VeskGlobal::services().startTweenWithoutFinish;
    return start && start(*this, name);
}

void DragDropComponent::removeSign() {
    acceptingSign_ = nullptr;
    requireRedraw();
}

void DragDropComponent::dragEnterHandler(DragDropEvent& event, DragDropComponent& arrivedOn) {
    // Checked again at each forwarding step, so a parent with another drag format ends the chain.
    if (!isEnabled() || !event.dragData().hasDataForFormat(dragFormat_)) return;
    if (acceptDrop_) {
        // Without a listener function, any drag of the right format is accepted.
        const bool accepted =
            !dropTargetListener.dragEnter || dropTargetListener.dragEnter(event, sourceOf(event));
        if (accepted) {
            // Names the component that was entered, not the ancestor that agreed. The later exit
            // and drop go up from there through the same chain.
            DragDropManager::acceptDrag(arrivedOn);
            if (!startTween("enter_drop")) {
                acceptingSign_ = dragEnteredSkin_ ? dragEnteredSkin_ : signQuad_;
            }
        }
    } else if (parentTarget_) {
        parentTarget_->dragEnterHandler(event, arrivedOn);
    }
    requireRedraw();
}

void DragDropComponent::dragExitHandler(DragDropEvent& event) {
    if (!isEnabled()) return;
    if (acceptDrop_) {
        if (dropTargetListener.dragExit) dropTargetListener.dragExit(event, sourceOf(event));
        if (!startTween("exit_drop")) removeSign();
    } else if (parentTarget_) {
        parentTarget_->dragExitHandler(event);
    }
    requireRedraw();
}

void DragDropComponent::dragDropHandler(DragDropEvent& event) {
    if (!isEnabled()) return;
    if (acceptDrop_) {
        if (dropTargetListener.dropped) dropTargetListener.dropped(event, sourceOf(event));
        if (!startTween("exit_drop")) removeSign();
    } else if (parentTarget_) {
        parentTarget_->dragDropHandler(event);
    }
}

}  // namespace zubrix
