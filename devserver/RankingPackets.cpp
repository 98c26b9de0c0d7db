/*
 * Answers ranking requests with one page of a list that is built and sorted afresh for each
 * request, so pages can shift as points change. install() registers the handler; answer() checks
 * the account, the payload and the ranking's time window, then has entriesOf() merge account
 * scores with the catalogue's rivals through order(). page() cuts the records out and placeOf()
 * gives the rank of the first of them.
 */
#include "devserver/RankingPackets.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/RankingUserRecord.h"
#include "devserver/Catalogue.h"
#include "devserver/PacketRouter.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {
namespace {

constexpr int PER_PAGE = ZubrixConstants::RANKING_RECORD_NUM_PER_PAGE;

std::vector<RankingPackets::Entry> entriesOf(State& state, const Catalogue::Ranking& ranking) {
    std::vector<RankingPackets::Entry> rivals;
    for (const auto& rival : Catalogue::rivals(ranking.id))
        rivals.push_back({0, rival.nickname, rival.points});
    return RankingPackets::order(
        ranking.counts == Catalogue::Ranking::Counts::Plays ? state.playScores() : state.creditScores(),
        rivals);
}

// The place of a record: how many records have more points.
int placeOf(const std::vector<RankingPackets::Entry>& entries, std::size_t index) {
    // Only strictly greater points count, so ties share a place: with 90, 80, 80, 70 the indexes 1
    // and 2 both give 1, and index 3 gives 3.
    const auto points = entries[index].points;
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [points](const auto& entry) { return entry.points > points; }));
}

WireValue::List page(const std::vector<RankingPackets::Entry>& entries, int number) {
    WireValue::List records;
    // The page must exist, because placeOf() below reads the entry at this index. With five a page
    // and 12 entries, page 2 starts at 10 and holds two records.
    const auto first = static_cast<std::size_t>(number) * PER_PAGE;
    for (auto i = first; i < entries.size() && i < first + PER_PAGE; ++i) {
        auto record = std::make_shared<RankingUserRecord>();
        record->name = entries[i].nickname;
        record->point = entries[i].points;
        records.emplace_back(std::move(record));
    }
    return WireValue::List{std::move(records), placeOf(entries, first)};
}

WireValue answer(State& state, const Catalogue& catalogue, Script& script, const Session& session,
                 const Packet& packet) {
    const auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    if (!packet.payloadInt || packet.payloadInt->size() != 2)
        throw std::invalid_argument("a ranking request names the ranking and the page");
    const auto* ranking = catalogue.ranking((*packet.payloadInt)[0]);
    const auto now = static_cast<double>(script.nowMs());
    // Both ends of the window are inclusive, and a ranking that has not started yet gets the same
    // answer as one that is over.
    if (!ranking || now < ranking->startMs || now > ranking->viewEndMs) return RankingPackets::ENDED;
    const auto entries = entriesOf(state, *ranking);
    if (entries.empty()) return WireValue();
    // Rounds up: at five a page, 11 entries make 15 / 5 = 3 pages and 5 entries make 9 / 5 = 1.
    const int pages = static_cast<int>((entries.size() + PER_PAGE - 1) / PER_PAGE);
    const auto asked = (*packet.payloadInt)[1];
    if (asked != RankingPackets::CHOSEN_PAGE) {
        if (asked < 0 || asked >= pages) return RankingPackets::NO_SUCH_PAGE;
        return page(entries, asked);
    }
    const auto mine = std::find_if(entries.begin(), entries.end(),
                                   [&account](const auto& entry) { return entry.accountId == account->id; });
    const int myIndex = mine == entries.end() ? -1 : static_cast<int>(mine - entries.begin());
    // Index 7 at five a page lies on page 1. An account without a record sees page 0, which exists
    // because the list is not empty here.
    const int chosen = myIndex < 0 ? 0 : myIndex / PER_PAGE;
    auto shown = page(entries, chosen);
    return WireValue::List{myIndex, chosen, pages, std::move(shown[0]), std::move(shown[1])};
}

}  // namespace

std::vector<RankingPackets::Entry> RankingPackets::order(std::vector<Score> scores,
                                                         const std::vector<Entry>& rivals) {
    std::vector<Entry> entries;
    // Accounts are put in id order first, and the stable sort by points below keeps that order
    // among ties. Rivals are appended after them, so accounts 2 and 1 and a rival, all with 50
    // points, come out as 1, 2, rival.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const Score& a, const Score& b) { return a.accountId < b.accountId; });
    for (const auto& score : scores) entries.push_back({score.accountId, score.nickname, score.points});
    entries.insert(entries.end(), rivals.begin(), rivals.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.points > b.points; });
    return entries;
}

void RankingPackets::install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script) {
    router.add(VtvServletConstants::PACKET_RANKING,
               [&state, &catalogue, &script](const Session& session, const Packet& packet) {
                   // The handler holds references, so the state, catalogue and script must live as
                   // long as the router can call it.
                   return answer(state, catalogue, script, session, packet);
               });
}

}  // namespace zubrix::devserver
