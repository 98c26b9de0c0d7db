#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class WireValue;
struct MessageInfo;
struct PresentInfo;
struct PresentInfo4LoginBonus;
struct PresentInfo4Mission;

// The dialogs and services that the prize list opens but that live beside it: the login notices, the
// store's pending receipts, the push token, the guides and the menu's pages. Start-up fills them.
//
// What the prize list can rely on, and what a filler must keep: every hook that takes a `done` or `closed`
// calls it exactly once, also when its dialog cannot open, so that no step of the list waits for ever. An
// empty hook counts as a dialog that closed at once: the list goes on, and only a trace says so.
struct PrizeListHooks {
    using Messages = std::vector<Ref<MessageInfo>>;
    using Presents = std::vector<Ref<PresentInfo>>;
    using Bonuses = std::vector<Ref<PresentInfo4LoginBonus>>;

    // The login notices: admin messages, login bonuses, presents (and their packet), then `done`.
    std::function<void(const Messages&, const Presents&, const Bonuses&, Callback done)> showLoginMessage;

    // The store's receipts that the server has not taken yet, sent oldest first; `answered` hears each
    // receipt's answer code. `moneyChanged` refreshes the coins.
    std::function<void(std::function<void(int code)> answered, Callback moneyChanged)> sendReceipt;
    // Looks for store purchases that were never delivered.
    std::function<void(Callback moneyChanged)> checkInventory;

    // The push token: whether this platform has push, whether a token came in this run, the token (empty
    // when refused or missing; always answered), and forgetting the run's token.
    std::function<bool()> isPushSupported;
    std::function<bool()> hasPushToken;
    std::function<void(std::function<void(const std::string& token)> answered)> registerPush;
    Callback resetPushToken;

    // Guides over the list, each closing with `done`: the assist tutorial's pages, the review request, the
    // card registration guide.
    std::function<void(Callback done)> showAssistTutorial;
    std::function<void(Callback done)> showReviewGuide;
    std::function<void(Callback done)> showCreditCardRegisterGuide;

    // The menu's pages, each closing with `closed`.
    // The ticket list, from the answer of the ticket request.
    std::function<void(const WireValue& tickets, Callback closed)> showTicketDialog;
    // The items held, to look at.
    std::function<void(Callback closed)> showItemDialog;
    // The coin balance.
    std::function<void(Callback closed)> showCheckZC;
    // The account takeover; `succeeded` runs when the account has moved to this device.
    std::function<void(Callback succeeded, Callback closed)> showTakeover;
    // The options; `reload` rebuilds the list when the tile count changed.
    std::function<void(Callback reload, Callback closed)> showOptions;
    // The practice crane game, after the player agreed.
    Callback startPractice;
    // Mission prizes to receive, then the missions with their progress by group.
    std::function<void(const std::vector<Ref<PresentInfo4Mission>>& prizes, Callback closed)>
        showMissionPrizes;
    std::function<void(const WireValue& progress)> showMissions;

    static PrizeListHooks& get();
};

}  // namespace zubrix
