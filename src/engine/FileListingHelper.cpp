/*
 * Lists a folder's entries as bare names, optionally filtered by postfix. The filter looks at the
 * text after the last dot while the result is cut at the first, so "a.b.png" matches "png" and is
 * listed as "a".
 */
#include "engine/FileListingHelper.h"

#include <algorithm>

#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

// Changes only A to Z, so the bytes of other UTF-8 characters stay intact.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::vector<std::string> FileListingHelper::getFileList(const std::string& folder, std::string_view path,
                                                        const std::vector<std::string>& postfixes) {
    std::vector<std::string> names;
    const auto listed = path.empty() ? std::optional(folder) : Files::resolve(folder, path);
    if (!listed) return names;
    std::vector<std::string> wanted;
    for (const auto& postfix : postfixes) wanted.push_back(lowerAscii(postfix));
    for (const auto& entry : Files::list(*listed)) {
        if (entry.name.starts_with('.')) continue;
        if (!wanted.empty()) {
            // Postfixes are compared without their dot: "png", not ".png". Names without a dot
            // never match.
            const auto postfix = getPostfix(entry.name);
            if (!postfix || std::find(wanted.begin(), wanted.end(), lowerAscii(*postfix)) == wanted.end())
                continue;
        }
        // "a.png" and "a.json" both give "a"; duplicates are kept.
        names.push_back(stripPostfix(entry.name));
    }
    return names;
}

std::string FileListingHelper::stripPostfix(std::string_view name) {
    return std::string(name.substr(0, name.find('.')));
}

std::optional<std::string> FileListingHelper::getPostfix(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return std::string(name.substr(dot + 1));
}

}  // namespace zubrix
