#pragma once

#include <array>
#include <map>
#include <string>

#include "assetc/Language.h"

namespace zubrix::assetc {

// The wording of the game by key, in every language. A source file is one JSON object of
// KEY: {"ja": TEXT, "en": TEXT, "tw": TEXT}; the file only groups keys and adds nothing to them.
class TextTable {
public:
    using Entry = std::array<std::string, LANGUAGES.size()>;

    // Throws AssetError naming the file for bad JSON, a text that a language lacks, or a key that an
    // earlier file already has.
    void read(const std::string& file, const std::string& source);

    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    // Throws std::out_of_range for an unknown key.
    const std::string& text(const std::string& key, Language language) const {
        return entries_.at(key)[indexOf(language)];
    }
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
    std::map<std::string, std::string> fileOfKey;
};

}  // namespace zubrix::assetc
