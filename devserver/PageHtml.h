#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
}

namespace zubrix::devserver {

// The server's web pages share one look: a warm header on a cream page, large buttons for a finger.
class PageHtml {
public:
    // The text with the five characters that HTML gives a meaning written as entities.
    static std::string escape(const std::string& text);
    // A whole page: the title (escaped) and the body as it is, marked as written in the language that the
    // address names (its "lang": "ja", "en" or "zh_TW"), so that the page's Chinese characters take the
    // forms of that language.
    static std::string page(const std::string& title, const std::string& body,
                            std::string_view language = "en");
    // Standard Base64; a query decoder reads its "+" as a space, which is put back. Nothing for a text that
    // is not Base64.
    static std::optional<std::string> fromBase64(std::string text);
    // A value of the address or the form. The client writes Base64 into its addresses as it is, "="
    // included, which a query parser that splits at every "=" would cut; an address is read here with the
    // first "=" of each pair.
    static std::string valueOf(const httplib::Request& request, const std::string& name);
};

}  // namespace zubrix::devserver
