/*
 * Follows one touch at a time on a row and reports a tap to the list that assign() last named as
 * owner.
 */
#include "platform/controls/ListItemRenderer.h"

#include "platform/controls/List.h"
#include "platform/controls/TouchClaims.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {

void ListItemRenderer::init() {
    LayoutGroup::init();
    addEventListener(Event::TOUCH, this, [this](Event& event) {
        const auto& touches = static_cast<TouchEvent&>(event);
        if (touchId < 0) {
            if (const auto began = touches.touchOn(*this, TouchPhase::Began)) touchId = began->id;
            return;
        }
        const auto touch = touches.touchOn(*this, std::nullopt, touchId);
        if (!touch || touch->phase != TouchPhase::Ended) return;
        touchId = -1;
        auto* stage = this->stage();
        const bool inside = stage && boundsIn(stage).contains(touch->global);
        // A tap counts only if it ends inside the row, was not cancelled and was claimed by
        // nobody, such as a scroller that began to drag.
        if (inside && !touch->cancelled && owner_ && !TouchClaims::owner(touch->id))
            owner_->onRendererTapped(*this);
    });
}

void ListItemRenderer::assign(List* owner, int index, const std::any& data, bool selected) {
    owner_ = owner;
    index_ = index;
    data_ = data;
    this->selected = selected;
    // A touch that began on the previous item must not select the new one.
    touchId = -1;
    commitData();
    invalidate();
}

}  // namespace zubrix
