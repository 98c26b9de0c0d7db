/*
 * Builds the client's server addresses from one shared Settings object, which the setters fill and
 * the getters read. Hosts start at the built-in default, and two optional hooks can supply a host
 * or a whole address at the moment of the call. The resource base is the one address that is
 * stored once made, so the hosts should be set before it is first asked for.
 */
#include "engine/ApplicationSettings.h"

#include <utility>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix {
namespace {

constexpr std::string_view HOST_PLACEHOLDER = "%1$s";
constexpr std::string_view STATIC_FOLDER = "/zubrix_s/static/";
constexpr std::string_view PLAIN_PRIZE_PREFIX = "l/";
constexpr std::string_view PLAIN_PRIZE_FOLDER = "/prizeimg/";
constexpr std::string_view SECURE_PRIZE_FOLDER = "/zubrix/image/";

struct Settings {
    std::string defaultServletHost = ApplicationSettings::DEFAULT_SERVLET_HOST;
    std::string plainPrizeHost = ApplicationSettings::DEFAULT_SERVLET_HOST;
    std::string securePrizeHost = ApplicationSettings::DEFAULT_SERVLET_HOST;
    std::function<std::optional<std::string>()> lastConnectedServletHost;
    std::function<std::string(const std::string&)> servletResourceUrl;
    std::optional<std::string> resourceUrlBase;
};

Settings& settings() {
    return service<Settings>();
}

}  // namespace

void ApplicationSettings::setDefaultServletHost(std::string host) {
    settings().defaultServletHost = std::move(host);
}

void ApplicationSettings::setZubrixPrizeHosts(std::string plainHost, std::string secureHost) {
    settings().plainPrizeHost = std::move(plainHost);
    settings().securePrizeHost = std::move(secureHost);
}

void ApplicationSettings::setLastConnectedServletHostHook(std::function<std::optional<std::string>()> hook) {
    settings().lastConnectedServletHost = std::move(hook);
}

void ApplicationSettings::setServletResourceUrlHook(std::function<std::string(const std::string&)> hook) {
    settings().servletResourceUrl = std::move(hook);
}

std::string ApplicationSettings::getDefaultServletHost(int,
                                                       const std::optional<std::string>& otherCountryHost) {
    // A given other-country host wins outright, before the hook is even asked.
    if (otherCountryHost) return *otherCountryHost;
    if (const auto& hook = settings().lastConnectedServletHost) {
        // The hook may answer with nothing or with an empty string; both fall through to the
        // default host.
        if (auto last = hook(); last && !last->empty()) return *last;
    }
    return settings().defaultServletHost;
}

void ApplicationSettings::setResourceUrlBase(std::string url) {
    trace("\tset resourceUrlBase " + url);
    settings().resourceUrlBase = std::move(url);
}

// The result refers to the stored string itself, so a later setResourceUrlBase() changes what the
// caller sees through it.
const std::string& ApplicationSettings::resourceUrlBase() {
    auto& base = settings().resourceUrlBase;
    if (!base) {
        std::string url = DEFAULT_RESOURCE_URL;
        // The replacement relies on DEFAULT_RESOURCE_URL containing the placeholder: without it
        // find() gives npos and replace() throws.
        url.replace(url.find(HOST_PLACEHOLDER), HOST_PLACEHOLDER.size(),
                    withDefaultPort(getDefaultServletHost()));
        trace("\tuse DEFAULT_RESOURCE_URL " + url);
        // From here on the base is fixed: a later change of default host or hook does not alter
        // it, only setResourceUrlBase() does.
        base = std::move(url);
    }
    return *base;
}

std::string ApplicationSettings::getResourceUrl(std::string_view path) {
    return resourceUrlBase() + std::string(path);
}

std::string ApplicationSettings::getServletResourceUrl(const std::string& path) {
    // The hook's answer is returned as it is, so neither the default port nor the static folder is
    // added to it.
    if (const auto& hook = settings().servletResourceUrl) return hook(path);
    return "http://" + withDefaultPort(getDefaultServletHost()) + std::string(STATIC_FOLDER) + path;
}

std::string ApplicationSettings::getZubrixPrizeUrl(std::string_view path) {
    // The prefix only selects the host and stays in the address: "l/a.png" ends in
    // "/prizeimg/l/a.png". Neither prize host is given the default port.
    if (path.starts_with(PLAIN_PRIZE_PREFIX))
        return "http://" + settings().plainPrizeHost + std::string(PLAIN_PRIZE_FOLDER) + std::string(path);
    return "https://" + settings().securePrizeHost + std::string(SECURE_PRIZE_FOLDER) + std::string(path);
}

std::string ApplicationSettings::withDefaultPort(std::string_view host) {
    std::string result(host);
    // A colon is taken as the sign of a port: "game" becomes "game:8080", while "game:9000" stays
    // as it is.
    if (result.find(':') == std::string::npos) result += DEFAULT_PORT;
    return result;
}

}  // namespace zubrix
