#pragma once

#include "platform/core/Object.h"

namespace zubrix {

class CheckMergeUserListener;

// What the shell asks of the game server for itself: whether the account changed while the app was away.
// Start-up hands it to the engine.
class ShellRequests {
public:
    ShellRequests() = delete;

    // The merged-user check. When the device now belongs to another account, the user takes that account
    // and the listener hears mergedUser() with whether the money changed and the answer's count; when only
    // the money changed, changedMoney(); then always returnApp(), once: also without a session, and when the
    // request ends without a usable answer, so that the screen that waits for it never stays locked. A
    // listener that is an Object disposed meanwhile hears nothing.
    static void checkMergeUser(const Ref<CheckMergeUserListener>& listener);
};

}  // namespace zubrix
