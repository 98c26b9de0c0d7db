/*
 * Decides whether an address may be opened by looking up its host in a set that is built anew for
 * each check.
 */
#include "ui/WebPagePolicy.h"

#include <optional>

#include "data/GameSetting.h"
#include "engine/ApplicationSettings.h"
#include "net/HttpConnector.h"
#include "net/PageAddress.h"
#include "platform/runtime/WebAddress.h"

namespace zubrix {
namespace {

constexpr std::string_view PAGE_ADDRESS_PREFIX = "url.";
// A path of the prize hosts of each kind: "l/" comes over HTTP, the rest over HTTPS.
constexpr const char* PLAIN_PRIZE_PATH = "l/";
constexpr const char* SECURE_PRIZE_PATH = "p/";

// An address that does not parse adds no host, and a host named twice is kept once.
void addHostOf(std::set<std::string, std::less<>>& hosts, std::string_view url) {
    if (const auto address = WebAddress::parse(url)) hosts.insert(address->host);
}

}  // namespace

std::set<std::string, std::less<>> WebPagePolicy::hosts() {
    std::set<std::string, std::less<>> hosts;
    const auto& connector = HttpConnector::main();
    addHostOf(hosts, connector.pageUrl(PageAddress::SERVER));
    // The setting is a bare host, so it gets a scheme to be parsed like the others.
    addHostOf(hosts, "http://" + ApplicationSettings::getDefaultServletHost());
    addHostOf(hosts, ApplicationSettings::getZubrixPrizeUrl(PLAIN_PRIZE_PATH));
    addHostOf(hosts, ApplicationSettings::getZubrixPrizeUrl(SECURE_PRIZE_PATH));
    // Without a loaded setting file only the hosts above count.
    if (GameSetting::def()) {
        for (const auto& key : GameSetting::getOtherKeys())
            if (key.starts_with(PAGE_ADDRESS_PREFIX))
                addHostOf(hosts, connector.pageUrl(GameSetting::getOtherText(key)));
    }
    return hosts;
}

bool WebPagePolicy::allows(std::string_view url) {
    const auto address = WebAddress::parse(url);
    return address && hosts().contains(address->host);
}

}  // namespace zubrix
