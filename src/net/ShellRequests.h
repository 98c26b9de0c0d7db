#pragma once

#include "engine/EngineHooks.h"
#include "net/ConnectorShell.h"
#include "platform/core/Object.h"

namespace zubrix {

class ChargeDialogInterface;
class CheckMergeUserListener;

// What the shell asks of the game server for itself: whether the account changed while the app was away,
// and the coin purchase page with the balance check that follows it. Start-up hands both to the engine.
class ShellRequests {
public:
    ShellRequests() = delete;

    // The merged-user check. When the device now belongs to another account, the user takes that account
    // and the listener hears mergedUser() with whether the money changed and the answer's count; when only
    // the money changed, changedMoney(); then always returnApp(). A listener that is an Object disposed
    // meanwhile, or a request that ends without its answer, hears nothing.
    static void checkMergeUser(const Ref<CheckMergeUserListener>& listener);

    // The web purchase page; null while it cannot open, and on the store edition, whose purchase list this
    // build lacks. When the page closes the balances are asked for: a grown total shows `message` with the
    // text "purchase.success" and, once it is closed, hands `success` the campaign results; a total that did
    // not grow hands over results that the server sent at once; otherwise nothing follows.
    static Ref<ChargeDialogInterface> showChargeItem(EngineHooks::ChargeSuccess success,
                                                     ConnectorShell::ShowMessage message);
};

}  // namespace zubrix
