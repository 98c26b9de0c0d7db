/*
 * Answers named functions from the settings in LocalScript: the screen flag is just stored, while
 * the other two send a code and a text to the status listener. Unknown names are ignored.
 */
#include "native/LocalPushService.h"

#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "native/LocalScript.h"

namespace zubrix {

namespace {
constexpr const char* ADVERTISING_ID = "00000000-0000-4000-8000-000000000001";
}

void LocalPushService::call(const std::string& function, bool on) {
    auto& script = LocalScript::get();
    if (function == "setKeepScreenFlag") {
        script.keepScreen = on;
        return;
    }
    std::string code;
    std::string text;
    if (function == "getAdvertisingId") {
        code = "ADVERTISING_ID_SUCCESS";
        text = ADVERTISING_ID;
    } else if (function == "getPushToken") {
        ++script.pushRequests;
        // Already counted above, so pushRequests includes the unanswered requests.
        if (script.push == LocalScript::Answer::Silence) return;
        code = script.push == LocalScript::Answer::Give ? "TOKEN_SUCCESS" : "TOKEN_FAIL";
        text = script.push == LocalScript::Answer::Give ? script.pushToken : "the player refused";
    } else {
        return;
    }
    // The answer is fixed now, but the listener is looked up only at delivery.
    Engine::juggler().delayCall(*this, 0, whileAlive([this, code, text] {
        if (status) status(code, text);
    }));
}

}  // namespace zubrix
