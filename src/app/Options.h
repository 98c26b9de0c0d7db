#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace zubrix {

// A bad option or configuration file. The message is one line that a user can act on.
class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --help was given. The message is the help text.
class HelpRequested : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSize {
    int width = 0;
    int height = 0;

    friend bool operator==(WindowSize, WindowSize) = default;
};

// The client's settings: command-line options, also readable from a configuration file. What is left
// unset is decided at start-up from the system.
struct Options {
    // The game server. A host that names a port uses it for HTTP and HTTPS alike; without one, HTTP goes to
    // 8080 and HTTPS to 8443.
    std::string host = "127.0.0.1";
    // Certificates to trust in place of the system's, such as the development server's.
    std::string caFile;
    // Holds the stores and the cache; by default they go to the XDG data and cache folders.
    std::string dataDir;
    // "ja", "en" or "zh-TW"; by default from the locale.
    std::optional<std::string> lang;
    // By default the largest window of the design's shape that fits the screen.
    std::optional<WindowSize> size;
    // 0 iOS, 1 Android store edition, 2 Windows, 3 other desktop, 4 Android own edition; by default detected.
    std::optional<int> platform;

    // Where prize pictures come from: paths beginning with "l/" over HTTP, the others over HTTPS.
    std::string prizeHost = "127.0.0.1";
    std::string prizeSecureHost = "127.0.0.1";
    // The install-attribution service's developer key, and the store's identifier of the iOS edition.
    std::string attributionKey = "zubrix-dev";
    std::string storeAppId = "id0000000000";
    // Proves that stored local data belongs to this device; changing it makes earlier local data unreadable.
    std::uint32_t ownershipKey = 0x5A3C96E1;

    // `arguments` leaves out the program's name. Throws OptionsError or HelpRequested.
    static Options parse(std::span<const std::string> arguments);
};

}  // namespace zubrix
