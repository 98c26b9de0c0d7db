/*
 * Finds wording between double braces in markup and replaces it with escaped text in one language.
 * The two questions, hasWording and usesTextKeys, only scan the source and never throw for bad
 * wording; fillWording is the one that checks it. It copies the source from left to right and
 * takes each text either from the wording itself or from the TextTable.
 */
#include "assetc/Wording.h"

#include <algorithm>
#include <vector>

#include "assetc/AssetError.h"
#include "assetc/TextTable.h"

namespace zubrix::assetc {
namespace {

constexpr std::string_view OPEN = "{{";
constexpr std::string_view CLOSE = "}}";

// Works character by character and knows no entities, so a text that already has "&amp;" comes out
// as "&amp;amp;". An apostrophe stays as it is, so an attribute filled this way must stand in
// double quotes.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Keeps empty parts: "a||b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

bool hasWording(std::string_view source) {
    const auto open = source.find(OPEN);
    return open != std::string_view::npos && source.find(CLOSE, open) != std::string_view::npos;
}

bool usesTextKeys(std::string_view source) {
    for (auto open = source.find(OPEN); open != std::string_view::npos; open = source.find(OPEN, open + 1)) {
        const auto close = source.find(CLOSE, open);
        // Without a closing mark here no later wording can have one either; fillWording reports
        // the error.
        if (close == std::string_view::npos) return false;
        if (source.substr(open, close - open).find('|') == std::string_view::npos) return true;
    }
    return false;
}

std::string fillWording(const std::string& file, std::string_view source, Language language,
                        const TextTable& texts) {
    std::string out;
    std::size_t at = 0;
    for (;;) {
        const auto open = source.find(OPEN, at);
        if (open == std::string_view::npos) break;
        const auto close = source.find(CLOSE, open + OPEN.size());
        if (close == std::string_view::npos) throw AssetError(file, "\"{{\" without \"}}\"");
        out.append(source.substr(at, open - at));
        // In "a{{x}}b" open is 1 and close is 4, so inner is the 4 - 1 - 2 = 1 character at 3, and
        // the copy goes on at 6.
        const auto inner = source.substr(open + OPEN.size(), close - open - OPEN.size());
        const auto choices = split(inner, '|');
        const bool complete =
            std::none_of(choices.begin(), choices.end(), [](std::string_view text) { return text.empty(); });
        if (choices.size() == LANGUAGES.size() && complete) {
            // The order of the choices must be that of indexOf.
            out += escaped(choices[indexOf(language)]);
        } else if (choices.size() == 1) {
            const std::string key(inner);
            if (!texts.contains(key)) throw AssetError(file, "unknown text key \"" + key + "\"");
            out += escaped(texts.text(key, language));
        } else {
            throw AssetError(
                file, "wording \"" + std::string(inner) + "\" needs one text for each of ja, en and tw");
        }
        // Goes on behind the wording in the source, so braces inside an inserted text are not
        // filled in turn.
        at = close + CLOSE.size();
    }
    out.append(source.substr(at));
    return out;
}

}  // namespace zubrix::assetc
