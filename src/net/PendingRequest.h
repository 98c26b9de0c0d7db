#pragma once

#include <functional>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Callback.h"
#include "platform/core/Object.h"
#include "platform/runtime/Http.h"

namespace zubrix {

class WireValue;

// One request of the connector, from the moment it is made to its end. It owns all that belongs to it, so
// that a late transfer, a timer or a dialog can never act on another request: its sequence number, its
// answer handler, its raw flag, its transfers and its timers (bound to it, so that they die when it ends).
class PendingRequest : public Object {
public:
    enum class Kind {
        // On the session: numbered, resent after a while, and asks the player when nothing comes.
        Session,
        // A form post outside the session: no timers; an I/O error runs its own fall-back.
        LoginTime,
        // Sent when the slot is free, without taking it; its answer is never looked at.
        OneWay,
    };

    PendingRequest(Kind kind, HttpRequest http) : kind(kind), http(std::move(http)) {}

    const Kind kind;
    const HttpRequest http;
    // Session requests only: the number that the packet carries.
    int sequence = -1;
    // The answer is handed over undecoded, as the bytes after its framing.
    bool raw = false;
    std::function<void(const WireValue& value)> onValue;
    std::function<void(const Bytes& bytes)> onRaw;
    // Runs once when the request ends without its answer having been handled to the end.
    Callback onFailure;
    // Login-time requests: what an I/O error does; it runs at most once.
    Callback onIoError;

    // Session requests only: no resend and no retry dialog; an I/O error ends the request.
    bool forwardTitle = false;
    // The retry dialog while it is open; the request's end takes it down.
    Ref<Object> retryDialog;

    std::vector<TransferId> transfers;
    // The transfer of the resend, whose error codes are ignored while the first send may still answer.
    TransferId resend{};
    bool finished = false;
};

}  // namespace zubrix
