// Any text as an address either reads as a plain http or https address or as none, and what it reads as
// names only a host of letters, digits, points and hyphens that the text itself holds, in a text without a
// backslash: the web view's check of downloaded addresses rests on that. A second reader, libcurl's, reads
// the same host from any address that both take, or the same number in its usual form; and the system's
// browser is handed exactly the addresses that read. The same text as a packaged page's path names a file
// inside the package or none.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <curl/curl.h>

#include "platform/runtime/Browser.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/WebAddress.h"

namespace {

constexpr const char* PACKAGE = "/opt/game/package";

// The scheme and host that libcurl reads, in lower case; none when it refuses the address.
std::optional<std::pair<std::string, std::string>> curlReads(const std::string& text) {
    CURLU* url = curl_url();
    std::optional<std::pair<std::string, std::string>> read;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        read.emplace(scheme, host);
        for (auto& letter : read->second)
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(url);
    return read;
}

// An IPv4 address in points and decimals, as libcurl writes a host that it reads as a number.
bool isDottedQuad(std::string_view host) {
    int parts = 0;
    while (!host.empty()) {
        const auto point = host.find('.');
        const auto part = host.substr(0, point);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
        for (const char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        if (std::stoi(std::string(part)) > 255) return false;
        ++parts;
        host = point == std::string_view::npos ? std::string_view() : host.substr(point + 1);
        if (point != std::string_view::npos && host.empty()) return false;
    }
    return parts == 4;
}

// Letters a to f, digits, "x" and points: what a host that names a number in some base is made of.
bool couldBeNumber(std::string_view host) {
    for (const char c : host)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != 'x' && c != '.') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const bool opener = (zubrix::Browser::setOpener([](const std::string&) { return true; }), true);
    (void)opener;
    if (const auto file = zubrix::Files::resolve(PACKAGE, text)) {
        const auto normal = std::filesystem::path(*file).lexically_normal().string();
        if (!normal.starts_with(std::string(PACKAGE) + "/") ||
            normal.size() <= std::string_view(PACKAGE).size() + 1)
            std::abort();
    }
    const auto address = zubrix::WebAddress::parse(text);
    if (zubrix::Browser::open(std::string(text)) != address.has_value()) std::abort();
    if (!address) return 0;
    if (address->scheme != "http" && address->scheme != "https") std::abort();
    if (address->host.empty()) std::abort();
    for (const char letter : address->host)
        if (!std::islower(static_cast<unsigned char>(letter)) &&
            !std::isdigit(static_cast<unsigned char>(letter)) && letter != '.' && letter != '-')
            std::abort();
    std::string lowered(text);
    for (auto& letter : lowered) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lowered.find(address->host) == std::string::npos) std::abort();
    if (text.find('\\') != std::string_view::npos) std::abort();
    if (const auto other = curlReads(std::string(text))) {
        if (other->first != address->scheme) std::abort();
        // A host that names a number is read by both as the same address; libcurl writes it plainly.
        if (other->second != address->host && !(isDottedQuad(other->second) && couldBeNumber(address->host)))
            std::abort();
    }
    return 0;
}
