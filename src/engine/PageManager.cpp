/*
 * Lays out a row of page buttons that shows a window of the pages around the current one, with
 * optional jump buttons at both ends. updatePageInfo() makes and places the buttons, then
 * selectPage() numbers them, marks the current page and decides which jump buttons and skip marks
 * are visible. A tap comes back through onTriggered(), which moves the window and then tells the
 * listener.
 */
#include "engine/PageManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PageButton.h"
#include "engine/PageManagerListener.h"
#include "platform/display/Event.h"
#include "platform/layout/AssetMediator.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {

namespace {

Ref<Texture> textureOf(const char* name) {
    auto* assets = Engine::assetMediator();
    return assets ? assets->getTexture(name) : nullptr;
}

// Where the first of `count` buttons stands, centred in an area of that width.
double firstX(double start, double area, int count) {
    // There is one gap fewer than buttons. With a pitch of 40 and a space of 10, three buttons
    // take 140 of an area of 300 and start 80 into it.
    const double gaps = count > 1 ? (count - 1) * PageManager::PAGE_SPACE : 0;
    return std::trunc(start + (area - PageManager::BUTTON_PITCH * count - gaps) / 2);
}

constexpr const char* SKIP_TEXT = "...";
constexpr const char* SKIP_FONT = "std_bold";
constexpr double SKIP_SIZE = 24;
// As wide as the room between a jump button and the window leaves.
constexpr double SKIP_WIDTH = 40;
constexpr std::uint32_t SKIP_COLOR = 0x6C2813;

}  // namespace

void PageManager::init() {
    Sprite::init();
    // The four objects below exist together or not at all, so later code tests jumpBack for all of
    // them.
    if (jump <= 0) return;
    jumpBack = makeButton();
    jumpNext = makeButton();
    skipBack = makeSkipMark();
    skipNext = makeSkipMark();
}

Ref<DisplayObject> PageManager::makeSkipMark() {
    // As high as a button.
    auto mark = make<ColorTextField>(SKIP_WIDTH, BUTTON_PITCH, SKIP_TEXT, SKIP_FONT, SKIP_SIZE, SKIP_COLOR);
    mark->setBasefont(SKIP_FONT);
    mark->setTouchable(false);
    mark->setVisible(false);
    addChild(mark);
    return mark;
}

Ref<PageButton> PageManager::makeButton() {
    auto button = make<PageButton>(textureOf(ON_TEXTURE), textureOf(OFF_TEXTURE), showPageNumbers);
    // Window and jump buttons share this handler; a tap is told apart only by the page its button
    // carries.
    button->addEventListener(Event::TRIGGERED, this, [this](Event& event) { onTriggered(event); });
    addChild(button);
    return button;
}

void PageManager::updatePageInfo(int count, int currentPage) {
    pageCount = count;
    // Buttons are added but never removed: after a smaller count the surplus ones stay hidden
    // until they are needed again.
    shown = std::max(0, std::min(maxButtons, count));
    while (static_cast<int>(buttons.size()) < shown) buttons.push_back(makeButton());
    double x = 0;
    if (jumpBack) {
        jumpBack->setX(0);
        jumpNext->setX(barWidth - BUTTON_PITCH);
        const double start = BUTTON_PITCH + JUMP_PAGE_SPACE;
        x = firstX(start, barWidth - start * 2, shown);
    } else {
        x = firstX(0, barWidth, shown);
    }
    for (const auto& button : buttons) {
        button->setX(x);
        x += BUTTON_PITCH + PAGE_SPACE;
    }
    // Forced, because the count may have changed while the page did not.
    selectPage(currentPage, true);
}

void PageManager::selectPage(int page, bool forced) {
    if (!forced && page == current) return;
    current = page;
    // A window of 5 has 2 pages on each side of the current one; a window of 4 has 1 before and 2
    // after.
    const int left = (shown - 1) / 2;
    const int right = left + (shown % 2 == 0 ? 1 : 0);
    for (const auto& button : buttons) button->setVisible(false);
    // The window stops at both ends. With 10 pages and 5 buttons, page 6 shows 4 to 8, page 1
    // shows 0 to 4, and page 9 shows 5 to 9.
    int first = page - left;
    if (page - left < 0)
        first = 0;
    else if (page + right > pageCount - 1)
        first = pageCount - shown;
    int position = 0;
    for (int i = 0; i < shown; ++i) {
        const auto& button = buttons[i];
        button->setPage(first + i);
        button->setCurrent(first + i == page);
        button->setVisible(true);
        if (first + i == page) position = i;
    }
    if (!jumpBack) return;
    // For a page inside the window, page - position is its first page and page + after its last,
    // so a jump button shows only while pages are hidden on its side.
    const bool backVisible = page - position > 0;
    jumpBack->setVisible(backVisible);
    if (backVisible) jumpBack->setPage(std::max(0, page - jump));
    const int after = shown - (position + 1);
    const bool nextVisible = page + after < pageCount - 1;
    jumpNext->setVisible(nextVisible);
    if (nextVisible) jumpNext->setPage(std::min(pageCount - 1, page + jump));
    // Centred in the room between the jump button and the window's first or last button.
    const int last = first + shown - 1;
    // Dots appear only when pages lie between the jump's target and the window: with a window
    // starting at 4, a jump to 1 shows them and a jump to 3 does not.
    skipBack->setVisible(backVisible && shown > 0 && jumpBack->page() < first - 1);
    if (shown > 0) skipBack->setX((BUTTON_PITCH + buttons[0]->x() - skipBack->width()) / 2);
    skipNext->setVisible(nextVisible && shown > 0 && jumpNext->page() > last + 1);
    if (shown > 0)
        skipNext->setX((buttons[shown - 1]->x() + BUTTON_PITCH + jumpNext->x() - skipNext->width()) / 2);
}

void PageManager::onTriggered(Event& event) {
    const auto* button = dynamic_cast<const PageButton*>(event.currentTarget());
    if (!button) return;
    // Read before selectPage(), which may give this button another page.
    const int page = button->page();
    selectPage(page, false);
    if (const auto told = listener.lock()) told->changePage(page);
}

}  // namespace zubrix
