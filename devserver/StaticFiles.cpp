#include "devserver/StaticFiles.h"

#include <system_error>
#include <utility>

namespace zubrix::devserver {

StaticFiles::StaticFiles(std::filesystem::path root) : root(std::move(root)) {
    std::error_code error;
    if (!this->root.empty()) this->root = std::filesystem::weakly_canonical(this->root, error);
}

bool StaticFiles::isSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= path.size();) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> StaticFiles::find(std::string_view path) const {
    if (root.empty() || !isSafe(path)) return std::nullopt;
    std::error_code error;
    const auto file = std::filesystem::weakly_canonical(root / path, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // Whatever links the folder holds, the file must lie inside it.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end()) return std::nullopt;
    return file;
}

}  // namespace zubrix::devserver
