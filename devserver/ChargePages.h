#pragma once

namespace httplib {
class Server;
}

namespace zubrix::devserver {

class Catalogue;
class RequestLog;
class State;

// The web pages below /zubrix_s/page/: the charge page, the purchase rules, and the services as a web page,
// in the language that "lang" names (Japanese, Chinese, else English), with their pictures and prices. The
// charge page checks every value of its address (client path, account, device, purpose, platform word,
// version and the platform's access code) and answers 400 with the reasons when one is wrong. Its form says
// that no money moves and, sent back with the same values and a product, credits that product's coins to the
// account, once per form shown.
class ChargePages {
public:
    static constexpr const char* CHARGE_PATH = "/zubrix_s/page/charge";
    static constexpr const char* RULES_PATH = "/zubrix_s/page/rules";
    static constexpr const char* SERVICES_PATH = "/zubrix_s/page/services";

    static void install(httplib::Server& server, bool isSecure, State& state, const Catalogue& catalogue,
                        RequestLog& log);
};

}  // namespace zubrix::devserver
