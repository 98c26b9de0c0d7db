/*
 * Builds the server's HTML pages and reads back the values that the client sends in addresses and
 * forms. The functions share no state. A Base64 value passes through two of them: valueOf cuts it
 * out of the request, and fromBase64 then repairs its plus signs and decodes it.
 */
#include "devserver/PageHtml.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/evp.h>

#include "devserver/Catalogue.h"

namespace zubrix::devserver {

std::string PageHtml::escape(const std::string& text) {
    std::string escaped;
    // One pass over the source, so the "&" of an entity just written is not escaped again: "<"
    // gives "&lt;", never "&amp;lt;".
    for (const char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string PageHtml::page(const std::string& title, const std::string& body, std::string_view language) {
    const auto kind = Catalogue::classOf(language);
    const auto* tag = kind == "ja" ? "ja" : kind == "tw" ? "zh-Hant" : "en";
    // The style's braces are doubled because fmt reads a single one as a placeholder.
    return fmt::format(
        "<!DOCTYPE html><html lang='{}'><head><meta charset='utf-8'><title>{}</title>"
        "<style>body{{margin:0;font:22px sans-serif;background:#FFF6E9;color:#6C2813}}"
        "header{{height:150px;box-sizing:border-box;padding:16px 24px}}h1{{margin:0 0 8px;font-size:28px}}"
        "button{{display:block;width:100%;height:120px;margin:0 0 8px;font-size:26px;border:0;"
        "background:#FF8A65;color:#fff}}p{{margin:0 24px 12px}}"
        // A link in the header's corner, which the header's text keeps clear of.
        "header.linked{{padding-right:232px}}.corner{{position:absolute;right:16px;top:16px;"
        "width:200px;height:60px;line-height:60px;text-align:center;background:#4DD0B1;color:#fff}}</style>"
        "</head>"
        "<body>{}</body></html>",
        tag, escape(title), body);
}

std::optional<std::string> PageHtml::fromBase64(std::string text) {
    for (auto& c : text)
        if (c == ' ') c = '+';
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string decoded(text.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    std::size_t padding = 0;
    // EVP_DecodeBlock counts three bytes for each four characters, padding included. "TQ==" gives
    // a length of 3, and its two "=" bring that down to the one real byte.
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++padding;
    decoded.resize(static_cast<std::size_t>(length) - padding);
    return decoded;
}

std::string PageHtml::valueOf(const httplib::Request& request, const std::string& name) {
    if (request.method != "GET") return request.get_param_value(name);
    const auto query = request.target.find('?');
    if (query == std::string::npos) return {};
    std::size_t at = query + 1;
    // The first pair with the name wins. For "?a=1&b=QQ==" and the name "b", the pair "b=QQ==" is
    // split at its first "=" and gives "QQ==". Names are compared as they stand in the address,
    // without decoding.
    while (at <= request.target.size()) {
        auto end = request.target.find('&', at);
        if (end == std::string::npos) end = request.target.size();
        const auto pair = request.target.substr(at, end - at);
        const auto equals = pair.find('=');
        if (equals != std::string::npos && pair.substr(0, equals) == name)
            return httplib::detail::decode_url(pair.substr(equals + 1), true);
        at = end + 1;
    }
    // A missing name gives an empty string, just like a name with an empty value.
    return {};
}

}  // namespace zubrix::devserver
