#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Geometry.h"
#include "toolkit/util/SwipeTracker.h"

namespace zubrix {

class Banner;
class DisplayObject;
class DisplayObjectContainer;
class PrizeListScene;
class TaskQueue;
class TouchEvent;
struct BannerDef;

// The first row of the prize grid: a carousel of the banners in force for this player now, highest priority
// first. It moves on by itself every five seconds of real time, follows a swipe, and a tap runs the action
// of the banner in the centre.
//
// What a caller can rely on:
// - The grid's renderer factory hands out this one object for the banner row; the list may pool it but must
//   never dispose it, since the scene owns it for its whole life.
// - Two moves never overlap. The banners in force are chosen again at the end of each move only; a change
//   restarts the ring on the first banner in force.
// - A swipe of more than DIST_SLIDE_MOVE points turns the scene's tab swipe off before the scene hears the
//   end of the same gesture; the end of the move turns it on, and when nothing moves the scene turns it on
//   at the start of its next gesture.
class RotationBanner : public ListItemRenderer {
public:
    static constexpr const char* LAYOUT = "Banner";
    static constexpr double DIST_SLIDE_MOVE = 10;
    static constexpr std::uint32_t AUTO_MOVE_MILLIS = 5000;
    static constexpr double TRIGGER_MARGIN = 50;
    static constexpr const char* MOVE_TWEEN = "MOVE_X";
    static constexpr int SLOTS = 3;

    // Banner actions.
    static constexpr int ACTION_NONE = 0;
    static constexpr int ACTION_WEB_VIEW = 1;
    static constexpr int ACTION_WEB_BROWSER = 2;
    static constexpr int ACTION_HTTP_CONNECTOR_FUNC = 3;
    static constexpr int ACTION_SHOW_SERVICE = 11;
    static constexpr int ACTION_MOVE_CATEGORY = 12;

    // Builds its layouts as tasks of the scene's set-up queue.
    RotationBanner(PrizeListScene& scene, TaskQueue& queue) : scene(scene), queue(&queue) {}

    // The row is this high; the banners stand at its bottom.
    void setRowHeight(double height);
    // Chooses the banners in force again and turns the ring after a move forward (true) or back (false).
    void updateBanner(bool isNext);
    void moveNext();
    void moveBack();

    // The banners in force, and the one in the centre (null when none).
    const std::vector<Ref<BannerDef>>& inForce() const { return defs; }
    Ref<BannerDef> centreDef() const;
    bool isMoving() const { return movingBanner; }
    // Runs the action of the banner in the centre, as a tap does.
    void pushCentre();

protected:
    void init() override;
    void initialize() override;

private:
    void setupLayout(DisplayObjectContainer& root);
    void onFrame();
    void onTouch(TouchEvent& event);
    void restartRing();
    void placeSlots();
    void move(bool forward);
    void endMove(bool forward);
    void runAction(const BannerDef& def);
    bool inForceNow(const BannerDef& def, double serverMs, std::int32_t country, int platform) const;
    int rightOf(int slot) const { return (slot + 1) % SLOTS; }
    int leftOf(int slot) const { return (slot + SLOTS - 1) % SLOTS; }
    std::size_t wrap(long long index) const;
    double listWidth() const;

    PrizeListScene& scene;
    TaskQueue* queue;
    std::vector<Ref<BannerDef>> allDefs;
    std::vector<Ref<BannerDef>> defs;
    std::vector<std::int32_t> useIds;
    int selectDefIdx = -1;
    std::array<Ref<Banner>, SLOTS> banners;
    int centerBannerIdx = -1;
    Ref<Banner> outBanner;
    bool movingBanner = false;
    std::uint32_t nextAutoMoveTime = 0;
    Ref<DisplayObjectContainer> holder;
    Ref<DisplayObject> listBanner;
    Ref<DisplayObject> list4Drag;
    double rowHeight = 0;

    SwipeTracker swipes;
};

}  // namespace zubrix
