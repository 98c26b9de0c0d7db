#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/Direction.h"

namespace zubrix {

// A value between a minimum and a maximum, chosen by dragging a thumb along a track. The value grows to the
// right, or upwards when vertical. A touch on the track moves the thumb there and drags it on from there.
// "change" follows every change of the value, also while dragging.
class Slider : public Control {
public:
    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    double minimum() const { return minimum_; }
    void setMinimum(double minimum);
    double maximum() const { return maximum_; }
    void setMaximum(double maximum);
    // Kept within the range and, with a step, on a multiple of it from the minimum.
    double value() const { return value_; }
    void setValue(double value);
    // 0 for none.
    double step() const { return step_; }
    void setStep(double step);

    bool isDragging() const { return touchId >= 0; }

    // The pressed skins show while the thumb is dragged; without them the plain ones stay.
    void setThumbSkin(Ref<DisplayObject> skin);
    void setThumbDownSkin(Ref<DisplayObject> skin);
    void setTrackSkin(Ref<DisplayObject> skin);
    void setTrackDownSkin(Ref<DisplayObject> skin);

protected:
    void init() override;
    void refresh() override;

private:
    struct Part {
        Ref<DisplayObject> object;
        double width = 0;
        double height = 0;
    };
    static Part partOf(Ref<DisplayObject> object);
    void show(Part& shown, const Part& wanted, int index);
    const Part& thumb() const;
    // Along the track, from the start of the value range.
    double travel() const;
    void onTouch(Event& event);
    void dragTo(Point local);

    Direction direction_ = Direction::Horizontal;
    double minimum_ = 0;
    double maximum_ = 1;
    double value_ = 0;
    double step_ = 0;
    Part thumbSkin;
    Part thumbDownSkin;
    Part trackSkin;
    Part trackDownSkin;
    Part shownThumb;
    Part shownTrack;
    int touchId = -1;
    // Where on the thumb the finger holds it, along the track.
    double grip = 0;
};

}  // namespace zubrix
