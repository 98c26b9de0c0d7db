#pragma once

#include <deque>

#include "platform/controls/Control.h"
#include "platform/controls/Layout.h"
#include "platform/display/Advancing.h"
#include "platform/display/Expiring.h"

namespace zubrix {

class ScrollBar;

enum class ScrollPolicy { Auto, On, Off };

// A view onto content larger than itself. The tree is always scroller > viewport > content: scrolling
// moves the viewport, never the content within it, and the scroller clips to its own size.
//
// What a caller can rely on:
// - A finger that moves further than the drag distance drags the content and claims its touch, so that a
//   button under it lets go without a trigger. A finger that lands while the content is moving stops it
//   and claims its touch at once.
// - A released drag throws the content on, slowing by the deceleration rate, on the display clock. Beyond
//   an edge the content is pulled only part of the way (elasticity) and springs back; every throw and
//   every animated scroll comes to rest inside the bounds.
// - "scroll" follows every change of position, "scrollStart" and "scrollComplete" the start and end of a
//   drag, throw or animation.
class Scroller : public Control, public Advancing, public Expiring {
public:
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view SCROLL_START = "scrollStart";
    static constexpr std::string_view SCROLL_COMPLETE = "scrollComplete";
    // Points that a finger must travel before the content follows it.
    static constexpr double DEFAULT_DRAG_DISTANCE = 6;
    // The share of a throw's speed kept after each millisecond.
    static constexpr double DEFAULT_DECELERATION_RATE = 0.998;
    static constexpr double DEFAULT_ELASTICITY = 0.33;
    static constexpr double ELASTIC_SNAP_DURATION = 0.4;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    Sprite& viewport() const { return *viewport_; }

    double horizontalScrollPosition() const { return position[0]; }
    void setHorizontalScrollPosition(double position);
    double verticalScrollPosition() const { return position[1]; }
    void setVerticalScrollPosition(double position);
    double maxHorizontalScrollPosition() const { return maxPosition[0]; }
    double maxVerticalScrollPosition() const { return maxPosition[1]; }
    // Moves there over `duration` seconds (at once for 0), within the bounds.
    void scrollToPosition(double horizontal, double vertical, double duration = 0);

    ScrollPolicy horizontalScrollPolicy() const { return policies[0]; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    ScrollPolicy verticalScrollPolicy() const { return policies[1]; }
    void setVerticalScrollPolicy(ScrollPolicy policy);

    bool hasElasticEdges() const { return elasticEdges; }
    void setElasticEdges(bool elastic) { elasticEdges = elastic; }
    double elasticity() const { return elasticity_; }
    void setElasticity(double elasticity) { elasticity_ = elasticity; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    double dragDistance() const { return dragDistance_; }
    void setDragDistance(double distance) { dragDistance_ = distance; }

    // Shown along the right and the bottom edge while the content overflows that way; null for none.
    void setVerticalScrollBar(Ref<ScrollBar> bar);
    void setHorizontalScrollBar(Ref<ScrollBar> bar);

    // A disabled scroller stops, and nothing inside it takes touches.
    void setEnabled(bool enabled) override;

    // Dragged, thrown or animated.
    bool isScrolling() const { return dragging || animating; }
    // Ends a drag, throw or animation where it is, brought within the bounds.
    void stopScrolling();

    void advanceTime(double seconds) override;
    bool isExpired() const override { return !animating || isDisposed(); }

protected:
    explicit Scroller(Ref<Sprite> viewport) : viewport_(std::move(viewport)) {}

    void init() override;
    void refresh() override;
    void onDispose() override;

    // Lays the content out for a view of that size (0 leaves a side open) and returns its size.
    virtual LayoutSize measureContent(double viewWidth, double viewHeight) = 0;
    // After the position or the view changed, the viewport already in place.
    virtual void onScrolled() {}
    // The view's size, known after the first refresh.
    double viewWidth() const { return actualWidth(); }
    double viewHeight() const { return actualHeight(); }

private:
    struct Sample {
        double time;
        Point position;
    };
    enum class Motion { Throw, Ease };

    bool canScroll(int axis) const;
    void setPosition(int axis, double value);
    void placeViewport();
    void onTouch(Event& event);
    void beginDrag(Point at);
    void throwContent();
    void startMotion(Motion motion);
    void endMotion();
    double clampTo(int axis, double value) const;

    Ref<Sprite> viewport_;
    Ref<ScrollBar> bars[2];
    double position[2] = {0, 0};
    double maxPosition[2] = {0, 0};
    double contentSize[2] = {0, 0};
    ScrollPolicy policies[2] = {ScrollPolicy::Auto, ScrollPolicy::Auto};
    bool elasticEdges = true;
    double elasticity_ = DEFAULT_ELASTICITY;
    double decelerationRate_ = DEFAULT_DECELERATION_RATE;
    double dragDistance_ = DEFAULT_DRAG_DISTANCE;

    int touchId = -1;
    Point touchStart;
    double startPosition[2] = {0, 0};
    bool dragging = false;
    std::deque<Sample> samples;

    bool animating = false;
    Motion motion = Motion::Throw;
    double velocity[2] = {0, 0};
    double easeFrom[2] = {0, 0};
    double easeTo[2] = {0, 0};
    double easeTime = 0;
    double easeDuration = 0;
};

}  // namespace zubrix
