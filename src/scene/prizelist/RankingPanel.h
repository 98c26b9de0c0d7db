#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/compati/ZubrixConstants.h"
#include "engine/CustomDialog.h"
#include "engine/PageManagerListener.h"
#include "platform/core/Json.h"

namespace zubrix {

class DisplayObject;
class Event;
class List;
class PageManager;
class PrizeListScene;
class RankingListItemRenderer;
class WireValue;
struct LayoutResult;
struct RankingDef;
struct RankingUserRecord;

// The rankings in force, one tab each, and the selected ranking's records five to a page, with the
// player's own rank. It asks the server for a ranking's first page when its tab is selected, and for
// another page when the page bar asks for one it has not seen since.
//
// What a caller can rely on:
// - With no ranking in force it shows only a message, and never itself.
// - Records with equal points share a rank, and the rank after a tie skips (1st, 2nd, 2nd, 4th); a page
//   that begins inside a tie starts from the rank that the server gives.
// - Pages are cached for the selected ranking only: a tab change forgets them at once.
// - A ranking that the server says has ended ends the panel: a message, then a new prize list. A first
//   page that comes without records shows "No Record"; another refusal code changes nothing.
// - An answer that arrives for a ranking or page that is no longer asked for is dropped.
class RankingPanel : public CustomDialog, public PageManagerListener {
public:
    static constexpr const char* LAYOUT = "RankingPanel";
    static constexpr const char* TAB_LAYOUT = "RankingListItem";
    static constexpr const char* ROW_LAYOUT = "RankingRecordListItem";
    static constexpr int RECORDS_PER_PAGE = ZubrixConstants::RANKING_RECORD_NUM_PER_PAGE;
    // Asks the server for the page that holds the player.
    static constexpr std::int32_t CHOSEN_PAGE = -1;
    static constexpr std::int32_t ENDED = -1;
    static constexpr int PAGE_BAR_WIDTH = 300;
    static constexpr int PAGE_BUTTONS = 3;
    static constexpr int PAGE_JUMP = 100;
    static constexpr double PAGE_BAR_ABOVE_CLOSE = 100;
    static constexpr double TAB_GAP = 8;
    static constexpr double ROW_GAP = 7;
    // The keys of the panel's words; the player's rank takes its number in "%1$d".
    static constexpr const char* NO_RANKING_KEY = "ranking.none";
    static constexpr const char* ENDED_KEY = "ranking.finish";
    static constexpr const char* MY_RANK_KEY = "ranking.mine";
    static constexpr const char* NO_RANK_KEY = "ranking.mine.none";
    static constexpr const char* NO_RECORD_KEY = "ranking.record.none";

    // A tab of the tab list.
    struct Tab {
        int index = 0;
        Ref<RankingDef> def;
    };
    // A row of the record list: its place on the page, the rank it shows (0-based) and whether it is the
    // player's.
    struct Row {
        int index = 0;
        int rank = 0;
        Ref<RankingUserRecord> record;
        bool mine = false;
    };

    // Builds and shows itself; the scene's reload ends a ranking that has ended. `closed` runs when the
    // panel has closed, or at once when no ranking is in force.
    explicit RankingPanel(PrizeListScene& scene, std::function<void()> closed = {});

    // The rankings of the setting file, in its order, whose view holds the server's time now.
    static std::vector<Tab> rankingsInForce();
    // The rows of a page: ranks start at the page's top rank and move on to a record's own place where its
    // points fall below those before it.
    static std::vector<Row> rowsOf(const std::vector<Ref<RankingUserRecord>>& records, int page, int topRank,
                                   int myRankIndex);

    // --- PageManagerListener ---
    void changePage(int newPage) override;

    // The selected tab's ranking; null before one is selected.
    Ref<RankingDef> getCurrentRankingDef() const;
    const Ref<RankingListItemRenderer>& rankingObj() const { return rankingObj_; }
    void setRankingObj(Ref<RankingListItemRenderer> tab) { rankingObj_ = std::move(tab); }
    // Whether row `idx` of the page shown is the player's record.
    bool isMyRecord(int idx) const { return myRankIndex >= 0 && myRankIndex == idx + rankIdxOffset; }

    const std::vector<Tab>& rankings() const { return rankings_; }
    int rankingIndex() const { return rankingIdx; }
    int currentPage() const { return currentPage_; }
    int pageMax() const { return pageMax_; }
    bool isPageCached(int page) const { return pageRecordCache.count(page) > 0; }
    // Selects the tab of that index, as a tap on it does.
    void selectTab(int index);

protected:
    void init() override;

private:
    struct Page {
        std::vector<Ref<RankingUserRecord>> records;
        int topRank = 0;
    };

    void build(const LayoutResult& result);
    void onTabTriggered(Event& event);
    void requestFirstPage();
    void readFirstPage(const WireValue& answer);
    void showPage(int page, bool withMyRank);
    void showNoRecord();
    void rankingEnded();
    void refused(std::int32_t code);

    Weak<PrizeListScene> scene;
    std::vector<Tab> rankings_;
    int rankingIdx = -1;
    Ref<RankingListItemRenderer> rankingObj_;
    int myRankIndex = -1;
    int currentPage_ = 0;
    int pageMax_ = 0;
    int rankIdxOffset = 0;
    std::map<int, Page> pageRecordCache;
    // Counts the requests, so that an answer for a tab or page that was left since is dropped.
    int requestSerial = 0;
    std::shared_ptr<const Json> tabLayout;
    std::shared_ptr<const Json> rowLayout;
    Ref<DisplayObject> txtInfo;
    Ref<List> listRanking;
    Ref<List> listRecord;
    Ref<PageManager> pageManager;
};

}  // namespace zubrix
