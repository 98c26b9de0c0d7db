#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zubrix {

// The addresses that the client talks to: the game server's host for each login attempt, the resource
// server, the game server's static folder and the two prize image hosts.
//
// The hosts are the client's options, which start-up hands to the setters. What a higher layer knows (the
// last host that answered a login, the connector's current host) comes through hooks that start-up installs;
// without them there is no remembered host and the static folder is on the default host.
class ApplicationSettings {
public:
    static constexpr const char* DEFAULT_SERVLET_HOST = "127.0.0.1";
    // The host takes the place of "%1$s".
    static constexpr const char* DEFAULT_RESOURCE_URL = "http://%1$s/zubrix_s/static/";
    static constexpr const char* DEFAULT_PORT = ":8080";

    static void setDefaultServletHost(std::string host);
    // Paths that begin with "l/" come from the first host over HTTP, all others from the second over HTTPS.
    static void setZubrixPrizeHosts(std::string plainHost, std::string secureHost);

    static void setLastConnectedServletHostHook(std::function<std::optional<std::string>()> hook);
    // Given a path below the static folder, the address on the connector's current host.
    static void setServletResourceUrlHook(std::function<std::string(const std::string& path)> hook);

    // The other-country host when one is given, else the last host that answered a login, else the default.
    // The retry count plays no part in the choice.
    static std::string getDefaultServletHost(
        int retry = 0, const std::optional<std::string>& otherCountryHost = std::nullopt);

    // Replaces the resource base address; every successful login sets it.
    static void setResourceUrlBase(std::string url);
    // Until a base is set, the first call makes one from the default host and keeps it.
    static const std::string& resourceUrlBase();
    // The base followed by the path, with nothing between them.
    static std::string getResourceUrl(std::string_view path);
    static std::string getServletResourceUrl(const std::string& path);
    static std::string getZubrixPrizeUrl(std::string_view path);

    // ":8080" appended unless the host names a port.
    static std::string withDefaultPort(std::string_view host);
};

}  // namespace zubrix
