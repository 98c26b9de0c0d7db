#include "engine/PageManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PageButton.h"
#include "engine/PageManagerListener.h"
#include "platform/display/Event.h"
#include "platform/layout/AssetMediator.h"

namespace zubrix {

namespace {

Ref<Texture> textureOf(const char* name) {
    auto* assets = Engine::assetMediator();
    return assets ? assets->getTexture(name) : nullptr;
}

// Where the first of `count` buttons stands, centred in an area of that width.
double firstX(double start, double area, int count) {
    const double gaps = count > 1 ? (count - 1) * PageManager::PAGE_SPACE : 0;
    return std::trunc(start + (area - PageManager::BUTTON_PITCH * count - gaps) / 2);
}

}  // namespace

void PageManager::init() {
    Sprite::init();
    if (jump <= 0) return;
    jumpBack = makeButton();
    jumpNext = makeButton();
}

Ref<PageButton> PageManager::makeButton() {
    auto button = make<PageButton>(textureOf(ON_TEXTURE), textureOf(OFF_TEXTURE), showPageNumbers);
    button->addEventListener(Event::TRIGGERED, this, [this](Event& event) { onTriggered(event); });
    addChild(button);
    return button;
}

void PageManager::updatePageInfo(int count, int currentPage) {
    pageCount = count;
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
    selectPage(currentPage, true);
}

void PageManager::selectPage(int page, bool forced) {
    if (!forced && page == current) return;
    current = page;
    const int left = (shown - 1) / 2;
    const int right = left + (shown % 2 == 0 ? 1 : 0);
    for (const auto& button : buttons) button->setVisible(false);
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
    const bool backVisible = page - position > 0;
    jumpBack->setVisible(backVisible);
    if (backVisible) jumpBack->setPage(std::max(0, page - jump));
    const int after = shown - (position + 1);
    const bool nextVisible = page + after < pageCount - 1;
    jumpNext->setVisible(nextVisible);
    if (nextVisible) jumpNext->setPage(std::min(pageCount - 1, page + jump));
}

void PageManager::onTriggered(Event& event) {
    const auto* button = dynamic_cast<const PageButton*>(event.currentTarget());
    if (!button) return;
    const int page = button->page();
    selectPage(page, false);
    if (const auto told = listener.lock()) told->changePage(page);
}

}  // namespace zubrix
