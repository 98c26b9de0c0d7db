#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zubrix {

// The parts of the web pages' addresses: templates with numbered placeholders, filled literally.
class PageAddress {
public:
    static constexpr const char* CLIENT_PATH = "zubrix2d/client";
    static constexpr const char* USER_AGENT_PREFIX = "zubrix_";
    // Stands for the game server at the start of a page address (HttpConnector::pageUrl).
    static constexpr const char* SERVER = "{server}";

    // Replaces "%1$s", "%2$s" ... each at its first occurrence in the template only, by the value of that
    // number.
    static std::string fill(std::string pattern, const std::vector<std::string>& values);
    // Standard Base64 of the text's bytes, with "+", "/" and "=", not percent-encoded.
    static std::string base64(std::string_view text);
    // The word that names the web platform (0, 1 or 4) to the pages.
    static std::string userAgentWord(int webPlatform);
    static std::string userAgent(int webPlatform) { return USER_AGENT_PREFIX + userAgentWord(webPlatform); }
    // Agreed with the web charge page; neither is ever shown, logged or stored.
    static std::string chargeAccessCode(int webPlatform);
};

}  // namespace zubrix
