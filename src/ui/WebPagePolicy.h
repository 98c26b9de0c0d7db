#pragma once

#include <set>
#include <string>
#include <string_view>

namespace zubrix {

// The web pages that the in-app web view opens: http and https pages of the hosts that the game itself
// talks to, which are its server (the connector's current one, the remembered one and the option's), the
// prize hosts, and every host that a page address of the setting file names. Hosts are
// compared without their port. The setting file is read at each check, so a new one counts at once.
class WebPagePolicy {
public:
    static bool allows(std::string_view url);
    static std::set<std::string, std::less<>> hosts();
};

}  // namespace zubrix
