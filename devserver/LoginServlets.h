#pragma once

#include <string>

#include "devserver/ServletRequest.h"

namespace zubrix::devserver {

class Login;

// The wire forms of the login-time answers: the plain answer code, then one value.
class LoginServlets {
public:
    // "uiid": the new device identifier, a text.
    static Servlet uiid(Login& login);
    // "entrance": [[code, setting version], session, key, resource base, account exists, countries, default
    // country] on success; [[2], host, other-country host or null] for a redirect; [[3]] to update;
    // [[4], text] for a barred account.
    static Servlet entrance(Login& login, std::string resourceBase);
    // "takeover": [code], with the new device identifier after code 0.
    static Servlet takeover(Login& login);
};

}  // namespace zubrix::devserver
