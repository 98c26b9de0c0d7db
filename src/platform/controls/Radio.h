#pragma once

#include "platform/controls/ToggleButton.h"

namespace zubrix {

class ToggleGroup;

// A toggle button in a group, of which one is selected; a tap on the selected one changes nothing.
// A radio without a group of its own joins the default group while it is on a stage.
class Radio : public ToggleButton {
public:
    static ToggleGroup& defaultGroup();

    const Ref<ToggleGroup>& toggleGroup() const { return group; }
    // Null returns the radio to the default group.
    void setToggleGroup(Ref<ToggleGroup> group);

protected:
    void init() override;
    void trigger() override;

private:
    ToggleGroup* currentGroup();

    Ref<ToggleGroup> group;
    bool inDefaultGroup = false;
};

}  // namespace zubrix
