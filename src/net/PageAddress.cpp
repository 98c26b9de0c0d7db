/*
 * Builds the variable parts of web page addresses from templates and plain values. Callers encode
 * single values with base64 where a page wants it, then pass them to fill in the order of the
 * template's numbers. The platform words and access codes depend on the web platform alone, and no
 * state is kept between calls.
 */
#include "net/PageAddress.h"

#include <map>
#include <utility>

#include <openssl/evp.h>

#include "engine/Engine.h"

namespace zubrix {

std::string PageAddress::fill(std::string pattern, const std::vector<std::string>& values) {
    // Found in the template alone, so that a value that happens to hold a placeholder stays as it is.
    std::map<std::size_t, std::pair<std::size_t, const std::string*>> hits;
    // The map sorts the hits by position, so the numbers may stand in any order: "a/%2$s/%1$s"
    // with x and y gives "a/y/x". A number missing from the template is skipped.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto placeholder = "%" + std::to_string(i + 1) + "$s";
        const auto at = pattern.find(placeholder);
        if (at != std::string::npos) hits.emplace(at, std::pair(placeholder.size(), &values[i]));
    }
    std::string filled;
    std::size_t from = 0;
    for (const auto& [at, hit] : hits) {
        filled.append(pattern, from, at - from).append(*hit.second);
        from = at + hit.first;
    }
    return filled.append(pattern, from);
}

std::string PageAddress::base64(std::string_view text) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator and
    // is not in the returned length.
    std::string encoded(4 * ((text.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

std::string PageAddress::userAgentWord(int webPlatform) {
    switch (webPlatform) {
        case Engine::PLATFORM_IOS: return "ios_2d";
        case Engine::PLATFORM_ANDROID: return "android_google_2d";
        default: return "android_qm_2d";
    }
}

// Every platform but iOS shares the second code.
std::string PageAddress::chargeAccessCode(int webPlatform) {
    return webPlatform == Engine::PLATFORM_IOS ? "zbx_chrg" : "zb2d.chrg5.web7pay";
}

}  // namespace zubrix
