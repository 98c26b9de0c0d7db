#pragma once

#include "platform/controls/Control.h"

namespace zubrix {

// On or off, shown by a thumb at the right or the left end of a track. A tap flips it; a drag carries the
// thumb, and on release it goes to the nearer end. "change" follows every change of the selection.
class ToggleSwitch : public Control {
public:
    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    bool isSelected() const { return selected; }
    void setSelected(bool selected);

    void setTrackSkin(Ref<DisplayObject> skin);
    void setThumbSkin(Ref<DisplayObject> skin);

protected:
    void init() override;
    void refresh() override;

private:
    void replace(Ref<DisplayObject>& slot, Ref<DisplayObject> skin, int index);
    double travel() const;
    void onTouch(Event& event);

    bool selected = false;
    Ref<DisplayObject> track;
    Ref<DisplayObject> thumb;
    double trackWidth = 0;
    double trackHeight = 0;
    double thumbWidth = 0;
    double thumbHeight = 0;
    int touchId = -1;
    double touchStart = 0;
    double thumbStart = 0;
    bool dragged = false;
};

}  // namespace zubrix
