#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubrix {

// File names and folder listings.
class FileListingHelper {
public:
    // The names, without their postfix, of the entries of the folder `path` inside `folder`, in the order of
    // the listing. Hidden entries are left out; when postfixes are given, only names whose postfix is one of
    // them, ignoring case. A folder that does not exist, or a path that leaves `folder`, lists nothing.
    static std::vector<std::string> getFileList(const std::string& folder, std::string_view path,
                                                const std::vector<std::string>& postfixes = {});
    // The text before the first ".", or the whole name.
    static std::string stripPostfix(std::string_view name);
    // The text after the last ".", or none.
    static std::optional<std::string> getPostfix(std::string_view name);
};

}  // namespace zubrix
