#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/ServletRequest.h"

namespace httplib {
class Server;
}

namespace zubrix::devserver {

class RequestLog;
class State;

// The game's web site beside the charge page, below /zubrix_s/page/: the news, the contact and terms pages
// that the client shows in its web view, and the pages that it hands to the system's browser (the order
// page, the card registration, the forgotten password, the update). The "webkey" servlet gives an account
// the key that the order and card pages ask for, so that an address of another account opens nothing.
class SitePages {
public:
    static constexpr const char* PREFIX = "/zubrix_s/page/";

    explicit SitePages(State& state) : state(state) {}

    // "webkey": {"data": KEY} for the account named by "user_id"; {"error": ...} for none.
    Servlet webKey();
    void install(httplib::Server& server, bool isSecure, RequestLog& log);

    // The key last given to the account, if any.
    std::optional<std::string> keyOf(std::int64_t accountId);

private:
    State& state;
    std::mutex mutex;
    std::map<std::int64_t, std::string> keys;
};

}  // namespace zubrix::devserver
