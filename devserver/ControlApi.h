#pragma once

namespace httplib {
class Server;
}

namespace zubrix::devserver {

class RequestLog;
class Script;
class State;

// The control interface for tests, below "/control/", on the same loopback port as the game:
//   POST /control/fault      a JSON fault: {"servlet", "times", "delayMs", "answer": "drop" | "double" |
//                            "malformed" | "replace" | "flood", "body" (hex), "errorCode", "message",
//                            "httpStatus", "redirectHost", "otherCountryHost"}
//   POST /control/roulette   {"win": true | false | null}
//   POST /control/clock      {"advanceMs": N}: moves the server's clock on, so that plays time out
//   POST /control/maintenance  {"on": true | false}: no play starts or continues while on
//   POST /control/setting-version  {"version": N}
//   GET  /control/log        the request log as a JSON array
//   POST /control/reset      forgets the faults, the forced roulette, the maintenance and the log
// A bad body is answered with 400 and a line that says why.
class ControlApi {
public:
    static void install(httplib::Server& server, Script& script, RequestLog& log, State& state);
};

}  // namespace zubrix::devserver
