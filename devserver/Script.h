#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>

#include "devserver/Fault.h"

namespace zubrix::devserver {

// The faults and forced outcomes that tests script. Faults apply in the order added, each to as many
// requests of its servlet as it says. Safe to use from any thread.
class Script {
public:
    void add(Fault fault);
    // The fault for the next request of this servlet, used up by the call; nothing when none applies.
    std::optional<Fault> take(std::string_view servlet);
    void clear();

    // The roulette outcome of the plays that follow: true wins, false loses, nothing leaves it to chance.
    std::optional<bool> forcedRoulette();
    void setForcedRoulette(std::optional<bool> win);

    // The verdicts of the next purchase receipts, in order, in place of the server's own check: 21005 and -5
    // credit nothing, 0 still checks the receipt and credits it once.
    void addPurchaseVerdict(std::int32_t code);
    std::optional<std::int32_t> takePurchaseVerdict();

    // The server's clock, in milliseconds since the epoch: the system's, moved on by what tests add, so that
    // a test reaches a play's time-out without waiting for it.
    std::int64_t nowMs();
    void advanceClock(std::chrono::milliseconds time);

    // Under maintenance no play starts or continues, and results announce the stop.
    bool maintenance();
    void setMaintenance(bool on);

    // With notices on, logins hand out the sample admin messages, presents and login bonuses; off, the
    // default, they carry none, so that a test that does not look at them is not held up by them.
    bool notices();
    void setNotices(bool on);

    // With guides on, an account's list header asks once for the review and once for the card registration
    // guide, after as many plays as ListPackets::REVIEW_AFTER_PLAYS and CARD_GUIDE_AFTER_PLAYS say; off, the
    // default, it never asks.
    bool guides();
    void setGuides(bool on);

private:
    std::mutex mutex;
    std::deque<Fault> faults;
    std::optional<bool> roulette;
    std::deque<std::int32_t> purchaseVerdicts;
    std::chrono::milliseconds clockAhead{0};
    bool underMaintenance = false;
    bool withNotices = false;
    bool withGuides = false;
};

}  // namespace zubrix::devserver
