#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class WireValue;
struct MessageInfo;
struct PresentInfo;
struct PresentInfo4LoginBonus;

// The notices that follow a login, one after another: the server's admin messages, the login bonuses,
// the presents; after a login also the web pages' key and the install-attribution id. Then the caller's
// callback runs, once. A report of the id that ends without its answer ends the road at the title instead:
// the callback never runs, and the next login reports the id again.
//
// What the caller's lists go through, which the prize list's own chain relies on: every message is taken
// from the front of its list before it shows; simple login bonuses move from the bonus list to the end of
// the present list (made when there was none), last first; the bonus panel takes out what it shows.
class LoginNotices {
public:
    using Messages = std::vector<Ref<MessageInfo>>;
    // Ref<PresentInfo>, and the simple login bonuses that joined them as Ref<PresentInfo4LoginBonus>.
    using Presents = std::vector<std::any>;
    using Bonuses = std::vector<Ref<PresentInfo4LoginBonus>>;

    // The dialogs of the chain that other parts of the app own; start-up installs them. A step whose
    // dialog is missing is passed over, so that the chain always reaches its end.
    struct Dialogs {
        // Shows the bonuses, taking each out of the list as it shows it. With `send` it reports its close
        // to the server itself, since no present dialog follows.
        std::function<void(const Ref<Bonuses>& bonuses, bool send, Callback closed)> showLoginBonus;
        // Shows the presents; its close reports them to the server and stores what they gave.
        std::function<void(const Ref<Presents>& presents, Callback closed)> showPresents;
        // Opens a page in the in-app web view; `closed` runs when the player leaves it.
        std::function<void(const std::string& address, Callback closed)> showWebView;
        // This device's install-attribution id; empty when there is none.
        std::function<std::string()> attributionId;
    };
    static Dialogs& dialogs();

    // Null lists and empty lists are alike. `callback` may be empty.
    static void show(Ref<Messages> messages, Ref<Presents> presents, Ref<Bonuses> bonuses, bool isLogin,
                     Callback callback);

    // The lists of a login answer: null stands for none, and an element of another kind is a
    // ResponseMismatchError.
    static Ref<Messages> messagesOf(const WireValue& list);
    static Ref<Presents> presentsOf(const WireValue& list);
    static Ref<Bonuses> bonusesOf(const WireValue& list);

private:
    static void procAdminMessage(const Ref<MessageInfo>& message, Callback next);
    static void procAppsFlyer(Callback next);
};

}  // namespace zubrix
