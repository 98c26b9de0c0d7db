/*
 * Keeps the progress of missions per account and turns reached goals into gifts. Play events enter
 * through record, which advances the marks of matching missions and passes a finished one to
 * clear; clear stores the gift and may in turn finish the mission that asks for the others. No
 * timer resets anything: a mark carries the period it belongs to, and one from another period
 * counts as no progress. The definitions may be null, in which case events are ignored and the
 * progress answer has no groups.
 */
#include "devserver/Missions.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/MissionDef.h"
#include "data/compati/def/MissionGroupDef.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "data/compati/record/MissionProgress.h"
#include "data/compati/record/PresentInfo4Mission.h"
#include "devserver/Notices.h"
#include "devserver/PacketRouter.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

constexpr std::int64_t HOUR_MS = 60LL * 60 * 1000;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;
constexpr std::int64_t WEEK_DAYS = 7;
// The epoch's first day was a Thursday; weeks begin on Monday.
constexpr std::int64_t EPOCH_DAYS_AFTER_MONDAY = 3;
// A time left reads as days times 100 plus hours; none shows nothing.
constexpr std::int32_t NO_LIMIT = -1;
// Integer division gives the group: 199 still belongs to 1, 200 to 2.
constexpr int GROUP_OF_ID = 100;

int missionTypeOf(PlayEvent event) {
    switch (event) {
        case PlayEvent::CREDIT: return MissionDef::TYPE_CREDIT;
        case PlayEvent::TICKET_USED: return MissionDef::TYPE_USE_TICKET;
        case PlayEvent::COINS_SPENT: return MissionDef::TYPE_CONSUME_MONEY;
        case PlayEvent::ROULETTE_WON: return MissionDef::TYPE_ROULETTE;
        case PlayEvent::ITEM_USED: return MissionDef::TYPE_USE_ITEM;
        case PlayEvent::PRIZE_WON: return MissionDef::TYPE_GET_PRIZE;
        case PlayEvent::OBSTACLE_WON: return MissionDef::TYPE_GET_OBSTACLE;
    }
    return 0;
}

// Used both for the gift and for the prize shown in the progress answer, so the two agree. A
// difficulty other than 2 or 3 earns coins, which need no id.
Ref<ItemParam> prizeOf(const MissionDef& mission) {
    auto prize = std::make_shared<ItemParam>();
    switch (mission.difficult) {
        case 2:
            prize->kind = Gift::TICKETS;
            prize->id = Missions::PRIZE_TICKET;
            prize->num = 1;
            break;
        case 3:
            prize->kind = Gift::CRANE_ITEMS;
            prize->id = Missions::PRIZE_ITEM;
            prize->num = 1;
            break;
        default:
            prize->kind = Gift::FREE_COINS;
            prize->num = Missions::PRIZE_COINS;
            break;
    }
    return prize;
}

Account accountOf(State& state, const Session& session) {
    auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    return *account;
}

}  // namespace

Missions::Missions(State& state, Script& script, Notices& notices, Ref<const GameDef> definitions)
    : state(state), script(script), notices(notices), definitions(std::move(definitions)) {}

// The handlers capture this object, so it must stay alive and in place while the router is used.
void Missions::install(PacketRouter& router) {
    router.add(Constants::PACKET_MISSION_PROGRESS,
               [this](const Session& session, const Packet&) { return progress(accountOf(state, session)); });
    router.add(Constants::PACKET_MISSION_PRIZE, [this](const Session& session, const Packet&) {
        return notices.receive(accountOf(state, session), true);
    });
}

// Numbers the periods so that a mark can be compared with the current one. Day 3, a Sunday, gives
// (3 + 3) / 7 = 0, and day 4, a Monday, gives 7 / 7 = 1. Reads the definitions unchecked: callers
// have tested them for null.
std::int64_t Missions::periodOf(int groupId) const {
    const auto day = script.nowMs() / DAY_MS;
    const auto found = definitions->missionGroupMap.find(groupId);
    const int type = found != definitions->missionGroupMap.end() && found->second ? found->second->type : 0;
    if (type == MissionGroupDef::TYPE_DAILY) return day;
    if (type == MissionGroupDef::TYPE_WEEKLY) return (day + EPOCH_DAYS_AFTER_MONDAY) / WEEK_DAYS;
    return 0;
}

std::vector<Ref<MissionDef>> Missions::missionsOf(int groupId) const {
    std::vector<Ref<MissionDef>> missions;
    for (const auto& [id, mission] : definitions->missionMap)
        if (mission && id / GROUP_OF_ID == groupId) missions.push_back(mission);
    return missions;
}

void Missions::record(std::int64_t accountId, PlayEvent event, int amount) {
    if (!definitions || amount <= 0) return;
    const int type = missionTypeOf(event);
    // A copy, taken once. The calls to clear inside the loop change the stored marks of missions
    // that ask for the others, which no play event matches, so the copy stays good for the
    // missions handled here.
    auto marks = state.missionMarks(accountId);
    for (const auto& [id, mission] : definitions->missionMap) {
        if (!mission || mission->type != type) continue;
        const int groupId = id / GROUP_OF_ID;
        if (!definitions->missionGroupMap.count(groupId)) continue;
        const auto period = periodOf(groupId);
        auto mark = marks[id];
        // This is the reset: progress from an earlier day or week is thrown away at the first
        // event of the new one.
        if (mark.period != period) mark = {period, 0};
        // Must be tested before the amount is added, as CLEARED is a marker and not a count. It
        // also keeps the prize from being given twice in a period.
        if (mark.progress == MissionMark::CLEARED) continue;
        // Surplus is cut off: with a goal of 5, progress 3 and amount 4 give 5, not 7.
        mark.progress = std::min(mission->goal, mark.progress + amount);
        if (mark.progress < mission->goal) {
            state.setMissionMark(accountId, id, mark);
            continue;
        }
        // Stored before clear runs, because clear reads the marks again and counts this mission
        // among the cleared ones.
        state.setMissionMark(accountId, id, {period, MissionMark::CLEARED});
        clear(accountId, *mission, groupId);
    }
}

// Hands out the prize, and counts the clear towards the group's mission that asks for the others.
void Missions::clear(std::int64_t accountId, const MissionDef& mission, int groupId) {
    const auto prize = prizeOf(mission);
    Gift gift;
    gift.kind = prize->kind;
    gift.itemId = prize->id;
    gift.count = prize->num;
    gift.missionId = mission.id;
    gift.groupId = groupId;
    state.addGift(accountId, gift);
    // Ends the recursion: the mission that asks for the others does not count towards itself.
    if (mission.type == MissionDef::TYPE_CLEAR_OTHER) return;
    const auto group = missionsOf(groupId);
    const auto period = periodOf(groupId);
    // Read afresh, so that the mark just stored by the caller is included.
    auto marks = state.missionMarks(accountId);
    int cleared = 0;
    for (const auto& other : group) {
        const auto mark = marks.find(other->id);
        // A clear from an earlier period does not count.
        if (other->type != MissionDef::TYPE_CLEAR_OTHER && mark != marks.end() &&
            mark->second.period == period && mark->second.progress == MissionMark::CLEARED)
            ++cleared;
    }
    for (const auto& other : group) {
        if (other->type != MissionDef::TYPE_CLEAR_OTHER) continue;
        const auto mark = marks[other->id];
        if (mark.period == period && mark.progress == MissionMark::CLEARED) continue;
        // The asking mission is taken off the group's size: in a group of four with one such
        // mission, three others must be cleared.
        const int others = static_cast<int>(group.size()) - 1;
        if (cleared < others) {
            // The count is worked out anew and replaces the old one, so nothing is added twice.
            state.setMissionMark(accountId, other->id, {period, cleared});
        } else {
            // Marked before the recursive call hands out its prize; the test above then skips it
            // for the rest of the period.
            state.setMissionMark(accountId, other->id, {period, MissionMark::CLEARED});
            clear(accountId, *other, groupId);
        }
    }
}

// Changes nothing in the state, so the waiting prizes are listed again until they are received.
WireValue Missions::progress(const Account& account) {
    WireValue::List prizes;
    for (const auto& gift : state.gifts(account.id)) {
        if (!gift.isMissionPrize()) continue;
        auto prize = std::make_shared<PresentInfo4Mission>();
        prize->missionId = gift.missionId;
        prize->groupId = gift.groupId;
        prize->item_type = static_cast<std::int8_t>(gift.kind);
        prize->item_id = gift.itemId;
        prize->item_num = gift.count;
        prize->message = gift.message;
        prizes.emplace_back(std::move(prize));
    }
    WireValue::IntMap groups;
    // Prizes earned earlier are still listed when there are no definitions.
    if (!definitions) return WireValue::List{std::move(prizes), std::move(groups)};
    const auto marks = state.missionMarks(account.id);
    const auto now = script.nowMs();
    for (const auto& [groupId, def] : definitions->missionGroupMap) {
        if (!def) continue;
        const auto period = periodOf(groupId);
        auto group = std::make_shared<MissionGroupProgress4Client>();
        std::int64_t endMs = 0;
        // The period is the day's number, so the next day's start is its end.
        if (def->type == MissionGroupDef::TYPE_DAILY) endMs = (period + 1) * DAY_MS;
        if (def->type == MissionGroupDef::TYPE_WEEKLY)
            endMs = ((period + 1) * WEEK_DAYS - EPOCH_DAYS_AFTER_MONDAY) * DAY_MS;
        if (endMs > 0) {
            // Rounds down: 29 hours and 40 minutes left give 29 hours, sent as 1 x 100 + 5 = 105.
            const auto hours = (endMs - now) / HOUR_MS;
            group->restLimit = static_cast<std::int32_t>(hours / 24 * 100 + hours % 24);
        } else {
            group->restLimit = NO_LIMIT;
        }
        group->progresses.emplace();
        for (const auto& mission : missionsOf(groupId)) {
            auto entry = std::make_shared<MissionProgress>();
            entry->missionId = mission->id;
            const auto mark = marks.find(mission->id);
            // A cleared mission passes its CLEARED marker on as it is; a mark of another period
            // shows as 0.
            entry->progress =
                mark != marks.end() && mark->second.period == period ? mark->second.progress : 0;
            entry->prize = prizeOf(*mission);
            group->progresses->push_back(std::move(entry));
        }
        // A group without missions is left out of the answer.
        if (!group->progresses->empty()) groups[groupId] = std::move(group);
    }
    return WireValue::List{std::move(prizes), std::move(groups)};
}

}  // namespace zubrix::devserver
