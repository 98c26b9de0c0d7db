/*
 * Works out the ordered prizes to page through and drives the pager over them. init() requests the
 * layouts, and build() wires the parts once they have arrived. From then on arrows and swipes go
 * through movePage(), a caller's jump goes through changePage(), and both end in updateArrows()
 * and showPage(). The zero-based selected index is the shared state that the label, the arrows and
 * the scroll position follow.
 */
#include "ui/PrizeListDialog.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "engine/SoundManager.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/display/Button.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/PrizeListItemRenderer.h"

namespace zubrix {
namespace {

// Works on its own copy, so the record's list keeps its order. Nulls are removed first because
// compare gets dereferenced pointers; prizes that compare equal stay in their incoming order.
std::vector<Ref<ServicePrize>> sortedBy(std::vector<Ref<ServicePrize>> prizes,
                                        int (*compare)(const ServicePrize&, const ServicePrize&)) {
    std::erase(prizes, nullptr);
    std::stable_sort(prizes.begin(), prizes.end(),
                     [compare](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    return prizes;
}

}  // namespace

// With own prizes A and B and other prizes C and D, the pages are A and B with mark 1, then C and
// D with mark 0 in the order of the crane comparison. Either list may be absent.
std::vector<PrizeListDialog::Entry> PrizeListDialog::entriesOfPlay(const CranePlayStartInfo& play) {
    std::vector<Entry> entries;
    if (play.prizes.has())
        for (const auto& prize : *play.prizes)
            if (prize) entries.push_back(Entry{prize, 1});
    if (play.otherSameServicePrizes)
        for (const auto& prize :
             sortedBy(*play.otherSameServicePrizes, &ZubrixUtil::compareServicePrizeInCrane))
            entries.push_back(Entry{prize, 0});
    return entries;
}

std::vector<PrizeListDialog::Entry> PrizeListDialog::entriesOfService(const ServiceInfo* service) {
    std::vector<Entry> entries;
    if (service && service->prizes)
        for (const auto& prize : sortedBy(*service->prizes, &ZubrixUtil::compareServicePrize))
            entries.push_back(Entry{prize, 0});
    return entries;
}

PrizeListDialog::PrizeListDialog(std::vector<Entry> prizes, std::function<void()> closed)
    : CustomDialog(std::move(closed)), entries(std::move(prizes)) {
    // Entries without a prize go before anything counts them, so that the page total, the index
    // checks and the list items agree.
    std::erase_if(entries, [](const Entry& entry) { return !entry.prize; });
}

void PrizeListDialog::init() {
    CustomDialog::init();
    loadLayoutWithRows(LAYOUT, ROW_LAYOUT,
                       [this](const Ref<DisplayObject>& root, std::shared_ptr<const Json> rows) {
                           rowLayout = std::move(rows);
                           build(root);
                       });
}

void PrizeListDialog::build(const Ref<DisplayObject>& root) {
    sprite = as<Sprite>(root);
    if (!sprite || !rowLayout) {
        Engine::traceLog("the prize pager could not be built");
        // The callback is taken out before dispose() and run last: the caller still learns that
        // the dialog has ended, and the call needs nothing from the disposed object.
        auto done = std::exchange(closeCallback, nullptr);
        dispose();
        if (done) done();
        return;
    }
    listPrize = as<List>(DisplayUtil::find(*sprite, "list"));
    list4Drag = DisplayUtil::find(*sprite, "list4Drag");
    txtPrizePage = DisplayUtil::find(*sprite, "txtPrizePage");
    btnLeft = as<Button>(DisplayUtil::find(*sprite, "btnLeft"));
    btnRight = as<Button>(DisplayUtil::find(*sprite, "btnRight"));
    if (listPrize) {
        listPrize->setLayout(make<HorizontalLayout>());
        // Swipes are read from list4Drag, so the list itself moves through showPage() and not
        // under the finger.
        listPrize->setTouchable(false);
        // A page fills the list's box, so that each turn shows one page whole; the list has measured
        // nothing yet, so its box is the size that it was given.
        listPrize->setItemRendererFactory(
            [row = rowLayout, width = listPrize->explicitWidth(), height = listPrize->explicitHeight()] {
                return make<PrizeListItemRenderer>(row, width, height);
            });
        // The list needs a page's size before it has measured any, or it would never show the first one.
        if (!entries.empty()) listPrize->setTypicalItem(entries.front());
        // The row casts each item back to exactly Entry; with another type in the std::any it
        // would show a blank page.
        std::vector<std::any> items(entries.begin(), entries.end());
        listPrize->setDataProvider(make<ListCollection>(std::move(items)));
    }
    if (list4Drag)
        list4Drag->addEventListener(Event::TOUCH, this,
                                    [this](Event& event) { onSwipe(static_cast<TouchEvent&>(event)); });
    if (txtPrizePage) txtPrizePage->setProperty("text", "1/" + std::to_string(entries.size()));
    if (const auto back = as<DisplayObjectContainer>(DisplayUtil::find(*sprite, "btnBack"))) {
        if (const auto label = DisplayUtil::find(*back, "txtBack"))
            label->setProperty("text", GameSetting::getUIText("general.button.close"));
        back->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    }
    for (const auto& arrow : {btnLeft, btnRight})
        if (arrow) arrow->setAlphaWhenDisabled(0);
    if (btnLeft) {
        btnLeft->setEnabled(false);
        // The arrows borrow the sign of a swipe: 1 acts like a drag to the right, back to the
        // previous page, and -1 like a drag to the left.
        btnLeft->addEventListener(Event::TRIGGERED, this, [this](Event&) { movePage(1); });
    }
    if (btnRight) {
        btnRight->setEnabled(entries.size() > 1);
        btnRight->addEventListener(Event::TRIGGERED, this, [this](Event&) { movePage(-1); });
    }
    show();
    // Applied last, when the sprite and the list's items are in place. A stored 2 jumps to the
    // third page; a stored 0 does nothing, as that page is selected already.
    if (const auto page = std::exchange(pendingPage, std::nullopt)) changePage(*page);
}

void PrizeListDialog::movePage(int travel) {
    const int count = static_cast<int>(entries.size());
    // With 3 entries and selected at 2, a travel of -40 wants page 3, which fails the range check:
    // selected stays 2, the scroll aims at the same page again and no sound plays.
    const int wanted = travel < 0 ? selected + 1 : travel > 0 ? selected - 1 : selected;
    const bool moved = wanted != selected && wanted >= 0 && wanted < count;
    if (moved) selected = wanted;
    updateArrows();
    showPage(true);
    if (moved) SoundManager::playEffect(PAGE_SOUND);
}

void PrizeListDialog::changePage(int page) {
    // Before build() there is no list to scroll. A later request replaces the stored one, and the
    // range is checked when it is applied.
    if (!sprite) {
        pendingPage = page;
        return;
    }
    if (page == selected || page < 0 || page >= static_cast<int>(entries.size())) return;
    selected = page;
    updateArrows();
    SoundManager::playEffect(SHOW_SOUND);
    showPage(false);
}

void PrizeListDialog::updateArrows() {
    // The size is cast before the subtraction: without entries last is -1 and both arrows go off,
    // where an unsigned size would wrap to a huge number.
    const int last = static_cast<int>(entries.size()) - 1;
    if (btnLeft) btnLeft->setEnabled(selected > 0);
    if (btnRight) btnRight->setEnabled(selected < last);
}

void PrizeListDialog::showPage(bool animate) {
    // The index counts from 0 and the label from 1, so selected 2 of 5 entries reads "3/5".
    if (txtPrizePage)
        txtPrizePage->setProperty("text",
                                  std::to_string(selected + 1) + "/" + std::to_string(entries.size()));
    if (listPrize) listPrize->scrollToDisplayIndex(selected, animate ? SCROLL_SECONDS : 0);
}

void PrizeListDialog::onSwipe(TouchEvent& event) {
    if (!list4Drag || !sprite) return;
    const auto touch = event.touchOn(*list4Drag);
    if (!touch) return;
    const auto swipe = swipes.track(*touch, TRIGGER_MARGIN, [this] { return sprite->boundsIn(nullptr); });
    // A touch that the system ended turns nothing.
    if (swipe && !swipe->cancelled) movePage(static_cast<int>(std::trunc(swipe->end.x - swipe->start.x)));
}

}  // namespace zubrix
