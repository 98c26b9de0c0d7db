/*
 * Merges JSON sources of texts into one table, one call of read a file, and stores an entry only
 * after its key and languages have passed the checks. A second map keeps the file each key came
 * from, so that a later repeat can name both files.
 */
#include "assetc/TextTable.h"

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"

namespace zubrix::assetc {

void TextTable::read(const std::string& file, const std::string& source) {
    // With exceptions off, bad JSON comes back as a discarded value; the last argument allows
    // comments.
    const auto json = nlohmann::json::parse(source, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) throw AssetError(file, "is not a JSON object");
    for (const auto& [key, texts] : json.items()) {
        if (auto earlier = fileOfKey.find(key); earlier != fileOfKey.end())
            throw AssetError(file, "text \"" + key + "\" is also in " + earlier->second);
        if (!texts.is_object()) throw AssetError(file, "text \"" + key + "\" is not an object of languages");
        Entry entry;
        for (Language language : LANGUAGES) {
            const auto text = texts.find(std::string(codeOf(language)));
            if (text == texts.end() || !text->is_string() || text->get_ref<const std::string&>().empty())
                throw AssetError(file,
                                 "text \"" + key + "\" lacks \"" + std::string(codeOf(language)) + "\"");
            entry[indexOf(language)] = text->get<std::string>();
        }
        // Every language was found above, so a different size can only mean an extra member.
        if (texts.size() != LANGUAGES.size())
            throw AssetError(file, "text \"" + key + "\" has a language other than ja, en and tw");
        entries_[key] = std::move(entry);
        fileOfKey[key] = file;
    }
}

}  // namespace zubrix::assetc
