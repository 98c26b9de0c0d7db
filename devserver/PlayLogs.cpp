/*
 * Writes the actions of a crane play as small binary records and later joins them into one replay.
 * The first credit opens the log in the state, together with a head that describes the field;
 * after that each event becomes a body of time, type and payload, stored under its credit. Events
 * of a play without an open log are dropped. The replay puts the version, the play id and the
 * bodies grouped by credit first, and the stored head last.
 */
#include "devserver/PlayLogs.h"

#include <algorithm>
#include <map>
#include <string>

#include "data/compati/WireWriter.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/ServicePrize.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

// The largest count that a signed byte holds.
constexpr std::size_t MAX_SHORT_LIST = 127;
// The largest count that a signed 16-bit field holds; replay writes each credit's action count in
// one.
constexpr int MAX_ACTIONS = 32767;
// The client's folder of prize pictures, in front of a catalogue picture.
constexpr const char* PRIZE_FOLDER = "l/";
constexpr double GOT_X = 80;
constexpr double GOT_Y = 750;

// Milliseconds since the start: 5000 against a start at 3200 gives 1800. A clock that was set back
// gives 0, not a negative time, and a very long play stays at the largest 32-bit value.
std::int32_t timeOf(std::int64_t nowMs, std::int64_t startedMs) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(nowMs - startedMs, 0, INT32_MAX));
}

std::size_t shortCount(std::size_t count) {
    return std::min(count, MAX_SHORT_LIST);
}

// The arm values of the credit that the server set last.
void armState(WireWriter& out, const CranePlayStartInfo& info) {
    out.i8(info.rouletteWin);
    out.i32(info.prizeFallTime);
    out.i32(info.craneSideSpeed);
    out.i32(info.pushStressSp);
    out.i32(info.pushStressTime);
}

// The prize picture of each prize record, in record order: the catalogue's picture in the client's prize
// folder, or, for a prize without one, its id, from which the client names the picture itself.
std::vector<std::string> prizeNames(const CranePlayStartInfo& info) {
    std::map<std::int32_t, std::string> byId;
    if (const auto& prizes = info.prizes.value())
        for (const auto& prize : *prizes)
            if (prize)
                byId[prize->id] = prize->image_filename.empty() ? std::to_string(prize->id)
                                                                : PRIZE_FOLDER + prize->image_filename;
    std::vector<std::string> names;
    // Only prize spots give a name, one for each spot, so two spots with the same prize repeat its
    // name.
    for (const auto& spot : info.posDatas.value_or(std::vector<Ref<CraneObjPosData>>{})) {
        if (!spot || spot->type != ZubrixConstants::OBJ_TYPE_PRIZE) continue;
        const auto found = byId.find(spot->id);
        names.push_back(found != byId.end() ? found->second : std::to_string(spot->id));
    }
    return names;
}

// What follows the credits: the prize pictures, the field at the first credit, the machine and the items
// that obstacles carry.
Bytes headOf(const CranePlayStartInfo& info) {
    WireWriter out;
    const auto names = prizeNames(info);
    out.i8(static_cast<std::int32_t>(shortCount(names.size())));
    for (std::size_t i = 0; i < shortCount(names.size()); ++i) out.utf(names[i]);
    std::vector<Ref<CraneObjPosData>> spots;
    // Empty spots are left out before the count is written, so that the count matches the entries
    // that follow.
    for (const auto& spot : info.posDatas.value_or(std::vector<Ref<CraneObjPosData>>{}))
        if (spot) spots.push_back(spot);
    out.i8(static_cast<std::int32_t>(shortCount(spots.size())));
    for (std::size_t i = 0; i < shortCount(spots.size()); ++i) {
        const auto& spot = *spots[i];
        out.i8(spot.mid);
        out.f32(spot.x);
        out.f32(spot.y);
        out.f32(spot.rot);
        out.i8(spot.type);
        out.i32(spot.id);
        out.i32(spot.appearTime);
        out.f32(spot.scale);
    }
    out.i32(info.crane_game_def_id);
    out.i8(static_cast<std::int32_t>(shortCount(info.obstaclePrizeMap.size())));
    std::size_t written = 0;
    for (const auto& [modelId, item] : info.obstaclePrizeMap) {
        // The counter goes up before the entry is written: of 130 entries, 127 go out and the
        // 128th ends the loop, in step with the count above.
        if (written++ == MAX_SHORT_LIST) break;
        // An entry without an item still writes its three numbers, from a default ItemParam,
        // because the form has no mark for a missing one.
        const ItemParam none;
        const auto& grant = item ? *item : none;
        out.i8(modelId);
        out.i32(grant.kind);
        out.i32(grant.id);
        out.i32(grant.num);
    }
    return out.take();
}

}  // namespace

void PlayLogs::creditStarted(const CranePlayStartInfo& info, std::int64_t nowMs) {
    // A play number of 1 or less means the first credit. The log has to be opened before add runs,
    // since add looks up its start time and writes nothing without one.
    if (info.playNum <= 1) {
        if (!state.startPlayLog(info.playId, nowMs, headOf(info))) return;
        add(info, START, nowMs);
        WireWriter out;
        // The arm values belong to the very start of the log, so their time is 0.
        out.i32(0);
        out.i8(FIRST_CRANE_ARM);
        armState(out, info);
        record(info, out.take());
        return;
    }
    // Later credits take their time from the start of the first one, not from their own.
    const auto started = state.playLogStart(info.playId);
    if (!started) return;
    WireWriter out;
    out.i32(timeOf(nowMs, *started));
    out.i8(CONTINUE);
    armState(out, info);
    record(info, out.take());
}

void PlayLogs::add(const CranePlayStartInfo& info, std::int8_t type, std::int64_t nowMs) {
    const auto started = state.playLogStart(info.playId);
    if (!started) return;
    WireWriter out;
    out.i32(timeOf(nowMs, *started));
    out.i8(type);
    record(info, out.take());
}

void PlayLogs::moved(const CranePlayStartInfo& info, std::int32_t sequence,
                     const std::vector<Ref<CraneObjPosDataSimple>>& poses, std::int64_t nowMs) {
    const auto started = state.playLogStart(info.playId);
    if (!started) return;
    std::vector<Ref<CraneObjPosDataSimple>> kept;
    // Empty poses are skipped without using up one of the 127 places.
    for (const auto& pose : poses)
        if (pose && kept.size() < MAX_SHORT_LIST) kept.push_back(pose);
    WireWriter out;
    out.i32(timeOf(nowMs, *started));
    out.i8(OBJ_MOVE2);
    out.i32(sequence);
    out.i8(static_cast<std::int32_t>(kept.size()));
    for (const auto& pose : kept) {
        out.i8(pose->mid);
        out.f32(pose->x);
        out.f32(pose->y);
        out.f32(pose->rot);
    }
    record(info, out.take());
}

void PlayLogs::itemUsed(const CranePlayStartInfo& info, std::int32_t itemId, std::int8_t effect,
                        std::int8_t bombModelId, std::int64_t nowMs) {
    const auto started = state.playLogStart(info.playId);
    if (!started) return;
    WireWriter out;
    out.i32(timeOf(nowMs, *started));
    out.i8(USE_ITEM);
    out.i32(itemId);
    out.i8(effect);
    // The payload's length depends on the effect: arm power adds the arm values, a bomb one byte,
    // and other effects nothing. For arm power, info must already hold the changed values when
    // this is called.
    if (effect == CraneItemDef::EFFECT_ARM_POWER) armState(out, info);
    if (effect == CraneItemDef::EFFECT_BOMB) out.i8(bombModelId);
    record(info, out.take());
}

void PlayLogs::got(const CranePlayStartInfo& info, const std::vector<std::int32_t>& modelIds,
                   std::int64_t nowMs) {
    const auto started = state.playLogStart(info.playId);
    if (!started || modelIds.empty()) return;
    const auto count = shortCount(modelIds.size());
    WireWriter out;
    out.i32(timeOf(nowMs, *started));
    out.i8(GET_OBJ);
    out.i8(static_cast<std::int32_t>(count));
    // Won objects stand at the one spot by the chute where the reader puts them anyway, so that a log
    // that the client writes back is the log that it was given.
    for (std::size_t i = 0; i < count; ++i) {
        out.i8(modelIds[i]);
        out.f32(GOT_X);
        out.f32(GOT_Y);
        out.f32(0);
    }
    record(info, out.take());
}

void PlayLogs::record(const CranePlayStartInfo& info, Bytes body) {
    // Credits are stored from zero: play number 3 goes under credit 2, and 0 and 1 both go under
    // credit 0.
    const int credit = std::max(0, info.playNum - 1);
    // Actions beyond the limit are dropped without an error; the count is kept per credit, so the
    // next credit records again.
    if (state.playLogActionCount(info.playId, credit) >= MAX_ACTIONS) return;
    state.addPlayLogAction(info.playId, credit, body);
}

Bytes PlayLogs::replay(std::int64_t playId) {
    const auto log = state.playLog(playId);
    // A play without a log here falls back to the replay that the state holds for it.
    if (!log) return state.replay(playId);
    int credits = 0;
    // The highest credit sets the number of groups, so a credit without actions still gets a count
    // of zero. Actions under credits 0, 0 and 2 give three groups with counts 2, 0 and 1.
    for (const auto& action : log->actions) credits = std::max(credits, action.credit + 1);
    std::vector<std::vector<const Bytes*>> byCredit(static_cast<std::size_t>(credits));
    // The groups hold pointers into log, which must stay unchanged until the bodies are written.
    // Within a credit the actions keep the order in which the state returned them.
    for (const auto& action : log->actions)
        byCredit[static_cast<std::size_t>(action.credit)].push_back(&action.body);
    WireWriter out;
    out.i16(VERSION);
    out.i32(static_cast<std::int32_t>(playId));
    out.i16(credits);
    for (const auto& actions : byCredit) {
        out.i16(static_cast<std::int32_t>(actions.size()));
        for (const auto* body : actions) out.raw(*body);
    }
    // The head was encoded when the first credit started, so it shows the field as it stood then,
    // whatever moved later.
    out.raw(log->head);
    return out.take();
}

}  // namespace zubrix::devserver
