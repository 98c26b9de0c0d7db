/*
 * Runs the ranking dialog: init() collects the rankings in force and loads the layout, build()
 * wires the two lists and the page bar, and from then on tab taps and page changes drive requests
 * to the server. Answers are checked for shape, stored in pageRecordCache, and turned into rows by
 * showPage(), which draws from that cache alone. requestSerial ties each answer to the request it
 * belongs to, and rankingIdx decides which ranking is asked for. Refusals and empty first pages
 * leave this path through refused() and showNoRecord().
 */
#include "scene/prizelist/RankingPanel.h"

#include <utility>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/RankingDef.h"
#include "data/compati/record/RankingUserRecord.h"
#include "engine/Engine.h"
#include "engine/PageManager.h"
#include "net/HttpConnector.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/RankingListItemRenderer.h"
#include "scene/prizelist/RankingRecordListItemRenderer.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

// The answer to a first page: [my rank index, page, page count, records, page top rank].
constexpr std::size_t FIRST_PAGE_SIZE = 5;
// The answer to another page: [records, page top rank].
constexpr std::size_t PAGE_SIZE = 2;

// An empty list passes, so a caller that needs at least one record has to check the size itself.
bool isRecordList(const WireValue& value) {
    if (!value.is(WireValue::Kind::List)) return false;
    for (const auto& element : value.list())
        if (!element.recordAs<RankingUserRecord>()) return false;
    return true;
}

}  // namespace

RankingPanel::RankingPanel(PrizeListScene& scene, std::function<void()> closed)
    : CustomDialog(std::move(closed)), scene(refOf(&scene)) {}

// The index given to a tab is its position among the rankings kept, not the map's id, so it can
// index rankings_ directly. Both ends of the time span count as in force.
std::vector<RankingPanel::Tab> RankingPanel::rankingsInForce() {
    std::vector<Tab> tabs;
    const auto& def = GameSetting::def();
    if (!def) return tabs;
    const double now = ZubrixUtil::getServerTimeMs();
    for (const auto& [id, ranking] : def->rankingMap)
        if (ranking && ranking->startMs <= now && now <= ranking->viewEndMs)
            tabs.push_back({static_cast<int>(tabs.size()), ranking});
    return tabs;
}

// With five records to a page, page 1, top rank 4 and points 90, 90, 80, the offset is 5: the
// first two rows keep rank 4, and the third drops below the reference and gets 5 + 2 = 7. On
// screen these are 5, 5 and 8. A myRankIndex of 6 marks the second row, since 5 + 1 = 6. The
// records must come in descending order of points, because only a fall moves the rank on.
std::vector<RankingPanel::Row> RankingPanel::rowsOf(const std::vector<Ref<RankingUserRecord>>& records,
                                                    int page, int topRank, int myRankIndex) {
    std::vector<Row> rows;
    // The reference below is read from the first record, which an empty page lacks.
    if (records.empty()) return rows;
    const int offset = page * RECORDS_PER_PAGE;
    int rank = topRank;
    auto reference = records.front()->point;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int index = static_cast<int>(i);
        if (records[i]->point < reference) {
            reference = records[i]->point;
            rank = offset + index;
        }
        rows.push_back({index, rank, records[i], myRankIndex >= 0 && myRankIndex == offset + index});
    }
    return rows;
}

void RankingPanel::init() {
    CustomDialog::init();
    // The set is taken once per panel; a ranking that starts while the panel is open gets no tab.
    rankings_ = rankingsInForce();
    if (rankings_.empty()) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, GameSetting::getUIText(NO_RANKING_KEY));
        procClose();
        return;
    }
    tabLayout = Engine::assetManager().object(TAB_LAYOUT);
    rowLayout = Engine::assetManager().object(ROW_LAYOUT);
    // The callback holds the panel strongly, so it still exists when the layout arrives; it may
    // have been closed or disposed by then, hence the two checks.
    Engine::setupLayout(
        LAYOUT, [self = std::static_pointer_cast<RankingPanel>(refOf(this))](const LayoutResult& result) {
            if (!self->isDisposed() && !self->isClosing()) self->build(result);
        });
}

void RankingPanel::build(const LayoutResult& result) {
    sprite = as<Sprite>(result.object);
    listRanking = sprite ? as<List>(DisplayUtil::find(*sprite, "listRanking")) : nullptr;
    listRecord = sprite ? as<List>(DisplayUtil::find(*sprite, "listRecord")) : nullptr;
    if (!sprite || !listRanking || !listRecord || !tabLayout || !rowLayout) {
        Engine::traceLog("the ranking panel could not be built");
        if (result.object) result.object->dispose();
        // The object was disposed just above, so the pointer to it must not stay behind.
        sprite = nullptr;
        return procClose();
    }
    txtInfo = DisplayUtil::find(*sprite, "txtInfo");

    const auto tabs = make<HorizontalLayout>();
    tabs->setGap(TAB_GAP);
    listRanking->setLayout(tabs);
    listRanking->setSelectable(false);
    // The panel owns the list and the list keeps its factory; a strong reference in there would
    // close a cycle and keep the panel alive.
    const Weak<RankingPanel> weak = std::static_pointer_cast<RankingPanel>(refOf(this));
    listRanking->setItemRendererFactory(
        [weak, layout = tabLayout] { return make<RankingListItemRenderer>(layout, weak); });
    listRanking->addEventListener(Event::TRIGGERED, this, [this](Event& event) { onTabTriggered(event); });

    const auto rows = make<VerticalLayout>();
    rows->setGap(ROW_GAP);
    listRecord->setLayout(rows);
    listRecord->setSelectable(false);
    listRecord->setItemRendererFactory(
        [layout = rowLayout] { return make<RankingRecordListItemRenderer>(layout); });
    // An empty row is enough for measuring: the renderer takes its size from the layout, and shows
    // blank texts for a row without a record.
    listRecord->setTypicalItem(Row{});

    const auto close = DisplayUtil::find(*sprite, "btnClose");
    if (close) close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });

    pageManager = make<PageManager>(PAGE_BAR_WIDTH, PAGE_BUTTONS, true, PAGE_JUMP);
    pageManager->setName("pageManager");
    pageManager->setListener(std::static_pointer_cast<PageManagerListener>(refOf(this)));
    // The bar is centred on the first child where there is one, and on the whole sprite otherwise.
    // A width of 640 puts it at (640 - 300) / 2 = 170.
    const double width = sprite->numChildren() > 0 ? sprite->childAt(0)->width() : sprite->width();
    pageManager->setX((width - PAGE_BAR_WIDTH) / 2);
    pageManager->setY((close ? close->y() : sprite->height()) - PAGE_BAR_ABOVE_CLOSE);
    // It appears only once a first page with records has come in, as there is no page count to
    // show before that.
    pageManager->setVisible(false);
    sprite->addChild(pageManager);

    // This has to precede the data provider: the tab renderers ask getCurrentRankingDef() while
    // they are filled, and with -1 none of them would come up selected.
    rankingIdx = 0;
    std::vector<std::any> items(rankings_.begin(), rankings_.end());
    // front() needs an element; init() has already turned back when there were no rankings.
    listRanking->setTypicalItem(items.front());
    listRanking->setDataProvider(make<ListCollection>(std::move(items)));
    requestFirstPage();
    show();
}

// After rankingEnded() the index is -1 and this gives null, which is what stops requestFirstPage()
// and changePage() from asking for anything more.
Ref<RankingDef> RankingPanel::getCurrentRankingDef() const {
    if (rankingIdx < 0 || rankingIdx >= static_cast<int>(rankings_.size())) return nullptr;
    return rankings_[static_cast<std::size_t>(rankingIdx)].def;
}

void RankingPanel::onTabTriggered(Event& event) {
    const auto* button = dynamic_cast<ContainerButton*>(event.target());
    // A target that is no button, a helperObject of another type, or a renderer that is already
    // gone each end in a null tab, and the tap is ignored.
    const auto* helper =
        button ? std::any_cast<Weak<RankingListItemRenderer>>(&button->helperObject) : nullptr;
    const auto tab = helper ? helper->lock() : nullptr;
    if (tab) selectTab(tab->tabIndex());
}

void RankingPanel::selectTab(int index) {
    // A tap on the tab already selected asks for nothing again.
    if (index == rankingIdx || index < 0 || index >= static_cast<int>(rankings_.size())) return;
    if (rankingObj_) rankingObj_->setSelected(false);
    // It stays null when no active renderer shows the new tab; show() then registers the renderer
    // once the list fills one for it.
    rankingObj_ = nullptr;
    rankingIdx = index;
    if (listRanking)
        for (const auto& renderer : listRanking->activeRenderers()) {
            const auto tab = as<RankingListItemRenderer>(renderer);
            if (!tab || tab->tabIndex() != index) continue;
            tab->setSelected(true);
            rankingObj_ = tab;
        }
    // The pages of the ranking before are no use from here on, whatever the server answers.
    pageRecordCache.clear();
    requestFirstPage();
}

void RankingPanel::requestFirstPage() {
    const auto def = getCurrentRankingDef();
    if (!def) return;
    // Each request takes a new number. If tab A is asked with 4 and tab B with 5, the answer to A
    // finds requestSerial at 5 and is dropped, whichever of the two arrives first.
    const int serial = ++requestSerial;
    HttpConnector::main().sendRequest(
        PacketUtil::createWithInt(VtvServletConstants::PACKET_RANKING,
                                  std::vector<std::int32_t>{def->id, CHOSEN_PAGE}),
        whileAlive([this, serial](const WireValue& answer) {
            if (serial == requestSerial) readFirstPage(answer);
        }));
}

void RankingPanel::readFirstPage(const WireValue& answer) {
    // A bare integer in place of a list is a refusal code.
    if (answer.is(WireValue::Kind::Integer)) return refused(answer.integer());
    // Any other refusal leaves nothing of the ranking before under this tab.
    const bool complete = answer.is(WireValue::Kind::List) && answer.size() >= FIRST_PAGE_SIZE &&
                          answer.element(0).is(WireValue::Kind::Integer) &&
                          answer.element(1).is(WireValue::Kind::Integer) &&
                          answer.element(2).is(WireValue::Kind::Integer) && isRecordList(answer.element(3)) &&
                          answer.element(4).is(WireValue::Kind::Integer);
    // A page without records has no first record to rank from: the ranking has none to show.
    if (!complete || answer.element(3).size() == 0) return showNoRecord();
    pageRecordCache.clear();
    // The rank index, the page number and the cache entry are all set before showPage(), which
    // looks the page up in the cache and marks the player's row by myRankIndex.
    myRankIndex = answer.element(0).integer();
    currentPage_ = answer.element(1).integer();
    pageMax_ = answer.element(2).integer();
    pageRecordCache[currentPage_] = {answer.element(3).recordsOf<RankingUserRecord>(),
                                     answer.element(4).integer()};
    showPage(currentPage_, true);
    // Undoes the hiding done by showNoRecord() for a tab selected earlier.
    listRecord->setVisible(true);
    pageManager->updatePageInfo(pageMax_, currentPage_);
    pageManager->setVisible(true);
}

// A code other than the end of the ranking carries no message for the player.
void RankingPanel::refused(std::int32_t code) {
    if (code == ENDED) return rankingEnded();
    trace("ranking error code:" + std::to_string(code));
}

void RankingPanel::changePage(int newPage) {
    const auto def = getCurrentRankingDef();
    if (!def || !listRecord) return;
    // A page seen since the tab was selected is drawn from the cache without a request.
    if (isPageCached(newPage)) {
        currentPage_ = newPage;
        return showPage(newPage, false);
    }
    const int serial = ++requestSerial;
    // The bar shows the page that the rows show, also when the answer brings none.
    const std::function<void()> keepBar = whileAlive([this, serial] {
        if (serial == requestSerial && pageManager) pageManager->updatePageInfo(pageMax_, currentPage_);
    });
    HttpConnector::main().sendRequest(
        PacketUtil::createWithInt(VtvServletConstants::PACKET_RANKING,
                                  std::vector<std::int32_t>{def->id, newPage}),
        whileAlive([this, serial, newPage, keepBar](const WireValue& answer) {
            if (serial != requestSerial) return;
            if (answer.is(WireValue::Kind::Integer)) {
                // After an ended ranking the bar is left alone, because the panel is about to go.
                if (answer.integer() != ENDED) keepBar();
                return refused(answer.integer());
            }
            if (!answer.is(WireValue::Kind::List) || answer.size() < PAGE_SIZE ||
                !isRecordList(answer.element(0)) || !answer.element(1).is(WireValue::Kind::Integer))
                return keepBar();
            // The current page moves only after the answer has passed its checks; until then
            // keepBar() can still put the bar back on the page whose rows are showing.
            currentPage_ = newPage;
            pageRecordCache[newPage] = {answer.element(0).recordsOf<RankingUserRecord>(),
                                        answer.element(1).integer()};
            showPage(newPage, false);
        }),
        keepBar);
}

// Only the first answer carries the player's rank, so the info line is written with that page
// alone and stays unchanged while other pages are turned.
void RankingPanel::showPage(int page, bool withMyRank) {
    const auto found = pageRecordCache.find(page);
    if (found == pageRecordCache.end() || !listRecord) return;
    rankIdxOffset = page * RECORDS_PER_PAGE;
    const auto rows = rowsOf(found->second.records, page, found->second.topRank, myRankIndex);
    if (withMyRank && txtInfo) {
        // The text for a player without a rank stands unless a row of this page is the player's. A
        // row with rank 0 puts "1" into the pattern.
        std::string info = GameSetting::getUIText(NO_RANK_KEY);
        for (const auto& row : rows)
            if (row.mine)
                info = StringUtil::replaceFirst(GameSetting::getUIText(MY_RANK_KEY), "%1$d",
                                                std::to_string(row.rank + 1));
        txtInfo->setProperty("text", info);
        txtInfo->setVisible(true);
    }
    listRecord->setDataProvider(make<ListCollection>(std::vector<std::any>(rows.begin(), rows.end())));
}

// The list and the bar are hidden rather than removed, and readFirstPage() shows them again for a
// ranking that has records.
void RankingPanel::showNoRecord() {
    pageRecordCache.clear();
    // Without this, isMyRecord() could still match a row by the index from the ranking before.
    myRankIndex = -1;
    if (listRecord) {
        listRecord->setVisible(false);
        listRecord->setDataProvider(make<ListCollection>());
    }
    if (txtInfo) {
        txtInfo->setProperty("text", GameSetting::getUIText(NO_RECORD_KEY));
        txtInfo->setVisible(true);
    }
    if (pageManager) pageManager->setVisible(false);
}

void RankingPanel::rankingEnded() {
    // The index is checked because a ranking may already have been taken out, which leaves
    // rankingIdx at -1.
    if (rankingIdx >= 0 && rankingIdx < static_cast<int>(rankings_.size()))
        rankings_.erase(rankings_.begin() + rankingIdx);
    rankingIdx = -1;
    pageRecordCache.clear();
    // Above the panel, whose blur it shares; the new prize list sweeps the panel away.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, GameSetting::getUIText(ENDED_KEY),
                        whileAlive([this](int) {
                            // The scene is held weakly and may be gone when the message is
                            // answered; the panel then just closes itself.
                            if (const auto owner = scene.lock(); owner && !owner->isDisposed())
                                return owner->procReload(false, true);
                            procClose();
                        }),
                        std::nullopt, std::nullopt, std::nullopt, false, false);
}

}  // namespace zubrix
