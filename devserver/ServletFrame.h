#pragma once

#include <functional>
#include <string_view>

#include "devserver/ServletRequest.h"

namespace zubrix::devserver {

class Sessions;
class State;
struct Session;

// Answers one new session request: its session, and its "e" field, enciphered, as the client sent it.
using PacketHandler = std::function<Bytes(const Session& session, std::string_view encrypted)>;

// The servlets that need nothing of the wire codec.
class ServletFrame {
public:
    // "report": an error report of the client; it lands in the request log, and the answer is empty.
    static Servlet report();
    // "internal/replay": the log that the server recorded of the play "v" (else a replay stored for it),
    // after the plain answer code; empty when there is neither.
    static Servlet replay(State& state);
    // "main": finds the session of "s" (code -2 when there is none) and answers a request that repeats an
    // earlier one with the earlier answer, so that a resend is neither handled nor charged twice, even when
    // it comes while the first copy is still being handled. Every new request goes to `handler`.
    static Servlet session(Sessions& sessions, PacketHandler handler);
};

}  // namespace zubrix::devserver
