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
    // Stops the clock where it stands, so that only advanceClock moves it: a test then keeps the server in
    // step with the client's virtual clocks, however slowly the machine runs.
    void holdClock();

    // Under maintenance no play starts or continues, and results announce the stop.
    bool maintenance();
    void setMaintenance(bool on);

    // With notices on, logins hand out the sample admin messages, presents and login bonuses; off, the
    // default, they carry none, so that a test that does not look at them is not held up by them.
    bool notices();
    void setNotices(bool on);

    // Whether the list's header says that invitations are open to the player. Off by default: no control of
    // the client opens them, and the mark that the flag puts on its menu would lead nowhere.
    bool canInvite();
    void setCanInvite(bool on);

    // With tutorials on, a new account starts in the first-play tutorial with its tutorial tickets; off, the
    // default, it starts past it, so that a test that does not look at the tutorial plays plain games.
    bool tutorials();
    void setTutorials(bool on);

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
    std::optional<std::chrono::system_clock::time_point> heldAt;
    bool underMaintenance = false;
    bool withNotices = false;
    bool invitations = false;
    bool withTutorials = false;
    bool withGuides = false;
};

}  // namespace zubrix::devserver
