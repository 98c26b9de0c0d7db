#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CustomDialog.h"
#include "platform/core/Geometry.h"
#include "platform/core/Json.h"
#include "toolkit/util/SwipeTracker.h"

namespace zubrix {

class Button;
class DisplayObject;
class List;
class TouchEvent;
struct CranePlayStartInfo;
struct ServiceInfo;
struct ServicePrize;

// A crane machine's prizes one at a time, large, with picture and name: the arrows or a swipe turn the
// pages, and "N/M" says where the player is.
//
// What a caller can rely on:
// - changePage() may follow the constructor at once, also before the layout has arrived; the page then
//   shows when it does.
// - Any horizontal travel of a swipe of one point or more turns one page; a page past either end is no
//   move, and only a real move sounds. A touch that leaves the dialog's bounds grown by 50 points is
//   dropped, and one that comes back is measured from where it came back.
// - A disabled arrow is invisible. The back button and the back key close the dialog.
class PrizeListDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "PrizeListDialog";
    static constexpr const char* ROW_LAYOUT = "PrizeListItem";
    static constexpr const char* USED_TEXTURE = "prizeList0@img_currently_appearing";
    static constexpr double TRIGGER_MARGIN = 50;
    static constexpr double SCROLL_SECONDS = 0.5;
    static constexpr const char* PAGE_SOUND = "btn_normal2";

    // One page: a prize, and whether it belongs to the running play (mark above 0).
    struct Entry {
        Ref<ServicePrize> prize;
        int mark = 0;
    };

    // The pages of a running play: its own prizes in their order, marked, then the service's other prizes,
    // the sold-out ones first.
    static std::vector<Entry> entriesOfPlay(const CranePlayStartInfo& play);
    // The pages of a service on the prize list: sold-out prizes last.
    static std::vector<Entry> entriesOfService(const ServiceInfo* service);

    // `closed` runs when the dialog has closed; the prize list frees its busy flag there.
    explicit PrizeListDialog(std::vector<Entry> prizes, std::function<void()> closed = {});

    // Turns to that page without animation; nothing when it is shown already or lies outside the list.
    void changePage(int page);
    // Moves one page by a horizontal travel: negative to the next prize, positive to the previous one.
    void movePage(int travel);

    int selectPrizeIdx() const { return selected; }
    const std::vector<Entry>& prizes() const { return entries; }

protected:
    void init() override;

private:
    void build(const Ref<DisplayObject>& root);
    void showPage(bool animate);
    void updateArrows();
    void onSwipe(TouchEvent& event);

    std::vector<Entry> entries;
    int selected = 0;
    std::optional<int> pendingPage;
    std::shared_ptr<const Json> rowLayout;
    Ref<List> listPrize;
    Ref<DisplayObject> list4Drag;
    Ref<DisplayObject> txtPrizePage;
    Ref<Button> btnLeft;
    Ref<Button> btnRight;

    SwipeTracker swipes;
};

}  // namespace zubrix
