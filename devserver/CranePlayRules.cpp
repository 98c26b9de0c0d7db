// The play records as the rules read and keep them: the account of a session, the running play with its
// time-outs, and the states that a play enters.
#include "devserver/CranePlayRules.h"

#include <algorithm>
#include <stdexcept>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Packet.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "devserver/CranePlays.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {

// The state, catalogue, script and listener are kept by reference, so they must outlive this
// object.
CranePlayRules::CranePlayRules(State& state, const Catalogue& catalogue, Script& script,
                               const PlayListener& listener)
    : state(state),
      catalogue(catalogue),
      script(script),
      listener(listener),
      logs(state),
      now(script.nowMs()) {}

WireValue::List CranePlayRules::stateAnswer(std::int32_t state, std::int32_t restMs) {
    return {state, restMs};
}

// Returns a copy of the account as it stands now. Code that reports a balance after a charge must
// read the account again, as startCredit and result() do.
Account CranePlayRules::accountOf(const Session& session) {
    auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    // A ticket whose limit has passed can no longer pay.
    state.dropExpiredTickets(account->id, now);
    return *account;
}

// Applying the time-outs can itself end the play and store that end, so even a mere look at the
// running play may write to the state.
std::optional<CranePlayRules::Running> CranePlayRules::running(std::int64_t accountId) {
    auto play = state.runningPlay(accountId);
    if (!play) return std::nullopt;
    auto running = load(*play);
    expire(running);
    if (!running.play.running) return std::nullopt;
    return running;
}

// Unlike running(), this also returns an ended play, so a caller that wants to change it must test
// play.running first.
std::optional<CranePlayRules::Running> CranePlayRules::playOf(std::int64_t accountId, std::int64_t playId) {
    auto play = state.play(playId);
    if (!play || play->accountId != accountId || play->detail.empty()) return std::nullopt;
    auto running = load(*play);
    expire(running);
    return running;
}

// The rest never falls below 0 or rises above the state's full time. With a deadline of 5000 and a
// full time of 10000, it is 2000 at 3000 and 0 at 6000.
std::int32_t CranePlayRules::restOf(const Running& running) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(running.play.deadlineMs - now, 0, running.info->restTime_ms));
}

WireValue::List CranePlayRules::stateOf(const Running& running) {
    return stateAnswer(running.info->state, running.play.running ? restOf(running) : 0);
}

std::int32_t CranePlayRules::firstInt(const Packet& packet) {
    if (!packet.payloadInt || packet.payloadInt->empty())
        throw std::invalid_argument("the packet needs a number");
    return packet.payloadInt->front();
}

// Other players' plays that have timed out are ended and stored here, which frees their places for
// the player who is asking.
int CranePlayRules::othersPlaying(const Catalogue::Service& service, std::int64_t accountId) {
    int count = 0;
    for (const auto& play : state.runningPlays(service.id)) {
        if (play.accountId == accountId) continue;
        if (play.detail.empty()) {
            ++count;
            continue;
        }
        auto other = load(play);
        expire(other);
        if (other.play.running) ++count;
    }
    return count;
}

// The stored list holds the record at 0 and the locked ticket at 1. save writes the same order, so
// the two must be changed together.
CranePlayRules::Running CranePlayRules::load(const Play& play) {
    const auto stored = CompatibleDataIO::read(play.detail, WireSide::Client);
    return Running{play, stored.element(0).recordOf<CranePlayStartInfo>(), stored.element(1).integer()};
}

// The record is the source for state and credits; the copies in the play are refreshed from it
// here, so changes belong in the record.
void CranePlayRules::save(Running& running) {
    running.play.state = running.info->state;
    running.play.credits = running.info->playNum;
    running.play.detail.clear();
    CompatibleDataIO::write(running.play.detail, WireValue::List{running.info, running.lockedTicket}, -1,
                            WireSide::Server);
    state.savePlay(running.play);
}

// Changes memory only, so the caller must save afterwards. restTime_ms gets the full duration,
// which is also the upper bound of restOf.
void CranePlayRules::enter(Running& running, std::int32_t next, std::int32_t durationMs) {
    running.info->state = static_cast<std::int8_t>(next);
    running.info->restTime_ms = durationMs;
    running.play.deadlineMs = now + durationMs;
}

// Stores the end itself, so callers need no save after it.
void CranePlayRules::finish(Running& running) {
    running.info->state = States::STATE_FINISH;
    running.info->restTime_ms = 0;
    running.play.running = false;
    save(running);
}

void CranePlayRules::expire(Running& running) {
    if (!running.play.running) return;
    const auto grace = running.info->state == States::STATE_PLAYING ? CranePlays::RESULT_GRACE_MS : 0;
    // The deadline itself still counts as in time. A wait with a deadline of 10000 is alive at
    // 10000 and ends at 10001; a credit gets RESULT_GRACE_MS more for its result.
    if (now > running.play.deadlineMs + grace) finish(running);
}

void CranePlayRules::tell(std::int64_t accountId, PlayEvent event, int amount) const {
    if (listener) listener(accountId, event, amount);
}

}  // namespace zubrix::devserver
