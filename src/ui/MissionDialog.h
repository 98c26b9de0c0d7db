#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/MissionTabData.h"
#include "engine/CustomDialog.h"
#include "platform/core/Geometry.h"
#include "platform/core/Json.h"
#include "toolkit/util/SwipeTracker.h"

namespace zubrix {

class BasicTutorialManager;
class DisplayObject;
class DisplayObjectContainer;
class List;
class MissionTabListItemRenderer;
class TaskQueue;
class TouchEvent;
class WireValue;
struct MissionGroupProgress4Client;

// The player's missions, in tabs by the kind of their group (daily, weekly, ongoing ...), each mission a row
// with its name, gauge, count and reward. A tap on a tab or a horizontal swipe over the missions changes the
// tab. The first opening on a device lays the missions' guide over the dialog.
//
// What a caller can rely on:
// - The progress answer is read as it comes: an entry that is no group record is left out, as is a group
//   that the setting file lacks; a mission that the setting file lacks sorts last and shows an empty row.
//   With no tab at all the dialog opens empty, and a swipe does nothing.
// - The guide's flag is cleared and saved only once the guide is on screen; a close before that stops the
//   wait, and the guide never shows.
// - The dialog closes as every dialog does, and calls nothing.
class MissionDialog : public CustomDialog {
public:
    using Groups = std::map<std::int32_t, Ref<MissionGroupProgress4Client>>;

    static constexpr const char* LAYOUT = "MissionDialog";
    static constexpr const char* TAB_LAYOUT = "MissionTabListItem";
    static constexpr const char* ROW_LAYOUT = "MissionListItem";
    static constexpr const char* TUTORIAL_LAYOUT = "TutorialMissionLayout";
    // Horizontal travel of a swipe that changes the tab; a swipe that travels further up or down is none.
    static constexpr double DIST_SLIDE_MOVE = 125;
    static constexpr double SWIPE_MARGIN = 50;
    static constexpr double TAB_GAP = 5;
    static constexpr double TAB_PADDING_TOP = 3;
    static constexpr double TAB_PADDING_SIDE = 5;
    static constexpr double ROW_GAP = -30;
    static constexpr double TAB_SCROLL_SECONDS = 0.2;

    // `progress` is the second element of the missions' answer: group records by group id.
    explicit MissionDialog(const WireValue& progress);

    static Groups readGroups(const WireValue& progress);

    // Selects the tab of the renderer; the current one changes nothing.
    void changeTab(const MissionTabListItemRenderer& tab);
    // Selects the tab of that type whose renderer is made, and scrolls the tabs to the wanted index.
    void changeTabByTabType(std::int32_t type);
    int getCurrentTabIdx() const { return tabIdx; }
    std::int32_t currentTabType() const { return currentTabType_; }
    const std::vector<MissionTabData>& tabs() const { return tabDatas; }
    const Ref<BasicTutorialManager>& tutorial() const { return tutorialManager; }

protected:
    void init() override;
    void afterShowAnime(Sprite& shown) override;
    void beforeCloseAnime() override;
    void onDispose() override;

private:
    void build();
    void onMissionTouch(TouchEvent& event);
    void swiped(Point start, Point end);
    void stopTutorial();
    void showLimit(const std::string& text);

    std::vector<MissionTabData> tabDatas;
    Ref<TaskQueue> queue;
    Ref<DisplayObject> root;
    std::shared_ptr<const Json> tabLayout;
    std::shared_ptr<const Json> rowLayout;
    Ref<List> listTab;
    Ref<List> listMission;
    Ref<DisplayObject> txtLimit;
    Ref<DisplayObject> imgLimit;
    std::int32_t currentTabType_ = 0;
    int tabIdx = 0;

    SwipeTracker swipes;

    Ref<BasicTutorialManager> tutorialManager;
    Ref<DisplayObjectContainer> tutorialHolder;
    bool isMissionTutorial = false;
};

}  // namespace zubrix
