#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zubrix::devserver {

// The files served below "/zubrix_s/static/", from one folder. A path is refused unless it is relative,
// names no parent folder and holds no NUL or backslash; a link that leads out of the folder is refused too.
class StaticFiles {
public:
    // An empty root serves nothing.
    explicit StaticFiles(std::filesystem::path root);

    static bool isSafe(std::string_view path);
    // The regular file for a path below the root, or nothing when it is refused or missing.
    std::optional<std::filesystem::path> find(std::string_view path) const;

private:
    std::filesystem::path root;
};

}  // namespace zubrix::devserver
