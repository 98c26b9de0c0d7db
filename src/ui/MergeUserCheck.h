#pragma once

#include "platform/core/Object.h"

namespace zubrix {

class CheckMergeUserListener;
class WireValue;

// The check that follows a visit to the order page, as start-up hands it to the engine's merged-user hook:
// back in the app, the server says whose account this device now belongs to and what it holds.
//
// What a caller can rely on: the money and, for a merged account, the profile and account id are taken
// into the logged-in user first; then at most one of mergedUser() and changedMoney(), and always
// returnApp(), also when the request ends without its answer, so that whoever waited takes input again.
class MergeUserCheck {
public:
    MergeUserCheck() = delete;

    static void run(Ref<CheckMergeUserListener> listener);
    static void onAnswer(const WireValue& answer, CheckMergeUserListener& listener);
};

}  // namespace zubrix
