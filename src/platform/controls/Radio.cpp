/*
 * Ties a radio's group membership to the stage: without a group of its own it joins one shared
 * default group when added and leaves it when removed, while an assigned group keeps it either
 * way.
 */
#include "platform/controls/Radio.h"

#include "platform/controls/ToggleGroup.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct DefaultRadioGroup {
    Ref<ToggleGroup> group = make<ToggleGroup>();
};

}  // namespace

ToggleGroup& Radio::defaultGroup() {
    return *service<DefaultRadioGroup>().group;
}

void Radio::init() {
    ToggleButton::init();
    addEventListener(Event::ADDED_TO_STAGE, this, [this](Event& event) {
        if (event.target() != this || group) return;
        inDefaultGroup = true;
        defaultGroup().addItem(*this);
    });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event& event) {
        // The flag, not `group`, tells whether there is a default membership to undo.
        if (event.target() != this || !inDefaultGroup) return;
        inDefaultGroup = false;
        defaultGroup().removeItem(*this);
    });
}

ToggleGroup* Radio::currentGroup() {
    return group ? group.get() : inDefaultGroup ? &defaultGroup() : nullptr;
}

void Radio::setToggleGroup(Ref<ToggleGroup> newGroup) {
    if (group == newGroup) return;
    // Leaves first, as currentGroup() finds the old group through `group` and the flag, which both
    // change below.
    if (auto* old = currentGroup()) old->removeItem(*this);
    inDefaultGroup = false;
    group = std::move(newGroup);
    if (group) {
        group->addItem(*this);
    } else if (stage()) {
        // Already on the stage, so the ADDED_TO_STAGE listener won't do this.
        inDefaultGroup = true;
        defaultGroup().addItem(*this);
    }
}

void Radio::trigger() {
    if (isSelected() && currentGroup()) {
        // A selected radio of a group stays selected: it triggers without toggling.
        PushButton::trigger();  // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    ToggleButton::trigger();
}

}  // namespace zubrix
