/*
 * Lets tests steer the running server with JSON posts and read back its request log. Each POST
 * route hands a small change to withJson(), which parses the body, runs the change on the script,
 * the log or the state, and answers "{}" or 400. A change therefore reports bad input by throwing.
 * The routes hold references, so those objects must outlive the server's use of them.
 */
#include "devserver/ControlApi.h"

#include <charconv>
#include <chrono>
#include <map>
#include <stdexcept>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "platform/core/Json.h"

namespace zubrix::devserver {
namespace {

constexpr const char* JSON_TYPE = "application/json";

const std::map<std::string, Fault::Answer> ANSWERS = {
    {"normal", Fault::Answer::Normal},   {"drop", Fault::Answer::Drop},
    {"double", Fault::Answer::Double},   {"malformed", Fault::Answer::Malformed},
    {"replace", Fault::Answer::Replace}, {"flood", Fault::Answer::Flood},
};

// Reads two digits per byte, in either case: "0aFF" gives 0x0A and 0xFF, and empty text gives no
// bytes.
Bytes fromHex(const std::string& text) {
    if (text.size() % 2 != 0) throw std::invalid_argument("\"body\" must have an even number of hex digits");
    Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* first = text.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        // from_chars stops at the first character that is no digit without calling it an error, so
        // the end must be checked too: "4g" reads 4 and stops one short.
        if (error != std::errc() || end != first + 2) throw std::invalid_argument("\"body\" is not hex");
    }
    return bytes;
}

// Missing keys take the defaults given here, while a value of the wrong type makes the JSON
// library throw. The fault is complete before it is added to the script, so a bad body adds
// nothing.
Fault faultFrom(const Json& json) {
    Fault fault;
    fault.servlet = json.value("servlet", "");
    fault.times = json.value("times", 1);
    fault.delayMs = json.value("delayMs", 0u);
    const auto answer = json.value("answer", "normal");
    const auto kind = ANSWERS.find(answer);
    if (kind == ANSWERS.end()) throw std::invalid_argument("unknown \"answer\": " + answer);
    fault.answer = kind->second;
    fault.body = fromHex(json.value("body", ""));
    if (json.contains("errorCode")) {
        const int code = json.at("errorCode").get<int>();
        // Accepts the negative values of a signed byte: -1 and -128 pass, 0 and -129 throw.
        // Without the key, errorCode is left as Fault sets it.
        if (code >= 0 || code < -128) throw std::invalid_argument("\"errorCode\" must be from -128 to -1");
        fault.errorCode = code;
    }
    fault.message = json.value("message", "");
    if (json.contains("httpStatus")) fault.httpStatus = json.at("httpStatus").get<int>();
    fault.redirectHost = json.value("redirectHost", "");
    fault.otherCountryHost = json.value("otherCountryHost", "");
    return fault;
}

Json toJson(const LoggedRequest& request) {
    Json json = {{"servlet", request.servlet},
                 {"secure", request.secure},
                 {"fields", request.fields},
                 {"httpStatus", request.httpStatus},
                 {"answerSize", request.answerSize},
                 {"repeated", request.repeated},
                 {"fault", request.fault}};
    // The key is always present, with null when the request has no code.
    json["code"] = request.code ? Json(*request.code) : Json();
    return json;
}

// Runs the change with the parsed body; a bad body is the caller's mistake.
template <class Change> httplib::Server::Handler withJson(Change change) {
    return [change](const httplib::Request& request, httplib::Response& response) {
        try {
            // An empty body counts as {}, so a reset needs none; routes that read a key with at()
            // still answer 400 to it.
            change(request.body.empty() ? Json::object() : Json::parse(request.body));
            response.set_content("{}", JSON_TYPE);
        } catch (const std::exception& error) {
            response.status = 400;
            response.set_content(error.what(), "text/plain");
        }
    };
}

}  // namespace

void ControlApi::install(httplib::Server& server, Script& script, RequestLog& log, State& state) {
    server.Post("/control/fault", withJson([&script](const Json& json) { script.add(faultFrom(json)); }));
    // A missing "win" and a null one both mean that no result is forced.
    server.Post("/control/roulette", withJson([&script](const Json& json) {
                    const auto win = json.value("win", Json());
                    script.setForcedRoulette(win.is_null() ? std::nullopt : std::optional(win.get<bool>()));
                }));
    server.Post("/control/clock", withJson([&script](const Json& json) {
                    script.advanceClock(std::chrono::milliseconds(json.at("advanceMs").get<std::int64_t>()));
                }));
    server.Post("/control/maintenance",
                withJson([&script](const Json& json) { script.setMaintenance(json.at("on").get<bool>()); }));
    // Kept in the state, which the reset below does not touch, so the version outlasts a reset.
    server.Post("/control/setting-version", withJson([&state](const Json& json) {
                    state.setSettingVersion(json.at("version").get<int>());
                }));
    // The body's content is ignored but still parsed, so malformed JSON gives 400 and resets
    // nothing.
    server.Post("/control/reset", withJson([&script, &log](const Json&) {
                    script.clear();
                    log.clear();
                }));
    server.Get("/control/log", [&log](const httplib::Request&, httplib::Response& response) {
        // Starts as an array, so that an empty log is sent as [] and not as null.
        Json entries = Json::array();
        for (const auto& request : log.entries()) entries.push_back(toJson(request));
        response.set_content(entries.dump(), JSON_TYPE);
    });
}

}  // namespace zubrix::devserver
