#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace zubrix {

class Event;
class PageButton;
class PageManagerListener;

// A row of numbered page buttons for a paged list: a window of at most `maxButtons` consecutive pages
// around the current one, which shows marked and takes no taps, and, with a jump above 0, a button at
// each end that moves `jump` pages at once and hides where the window already reaches that end.
// A tap selects the page and then tells the listener, when there is one. Where a jump button leads past
// pages that the window does not show, an ellipsis stands between them, so that the bar reads as skipping
// those pages rather than missing one.
class PageManager : public Sprite {
public:
    static constexpr double BUTTON_PITCH = 39;
    static constexpr double PAGE_SPACE = 10;
    static constexpr double JUMP_PAGE_SPACE = 20;
    static constexpr const char* ON_TEXTURE = "assets0@radio1_check";
    static constexpr const char* OFF_TEXTURE = "assets0@radio1";

    PageManager(int width, int maxButtons, bool showPageNumbers, int jump = 0)
        : barWidth(width), maxButtons(maxButtons), showPageNumbers(showPageNumbers), jump(jump) {}

    // Makes the buttons that are missing, lays the bar out and selects the current page (0-based).
    void updatePageInfo(int pageCount, int currentPage);
    // One slot; a new listener replaces the old.
    void setListener(std::weak_ptr<PageManagerListener> listener) { this->listener = std::move(listener); }

    int currentPage() const { return current; }
    const std::vector<Ref<PageButton>>& pageButtons() const { return buttons; }
    const Ref<PageButton>& jumpBackButton() const { return jumpBack; }
    const Ref<PageButton>& jumpNextButton() const { return jumpNext; }
    // The ellipses before and after the window; null without jump buttons.
    const Ref<DisplayObject>& skipBackMark() const { return skipBack; }
    const Ref<DisplayObject>& skipNextMark() const { return skipNext; }

protected:
    void init() override;

private:
    Ref<PageButton> makeButton();
    Ref<DisplayObject> makeSkipMark();
    void selectPage(int page, bool forced);
    void onTriggered(Event& event);

    int barWidth;
    int maxButtons;
    bool showPageNumbers;
    int jump;
    int pageCount = 0;
    int shown = 0;
    int current = -1;
    std::vector<Ref<PageButton>> buttons;
    Ref<PageButton> jumpBack;
    Ref<PageButton> jumpNext;
    Ref<DisplayObject> skipBack;
    Ref<DisplayObject> skipNext;
    std::weak_ptr<PageManagerListener> listener;
};

}  // namespace zubrix
