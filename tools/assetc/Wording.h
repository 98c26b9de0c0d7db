#pragma once

#include <string>
#include <string_view>

#include "assetc/Language.h"

namespace zubrix::assetc {

class TextTable;

// Wording in markup: {{ja|en|tw}} gives one of its three texts, {{text.key}} the text of a key.
bool hasWording(std::string_view source);
// Whether some wording is a key, so that the source depends on the texts.
bool usesTextKeys(std::string_view source);

// The source with its wording in one language, escaped for XML and HTML. Throws AssetError naming the
// file for wording without three languages, an unknown key or an unclosed "{{".
std::string fillWording(const std::string& file, std::string_view source, Language language,
                        const TextTable& texts);

}  // namespace zubrix::assetc
