/*
 * Writes the files that are new or differ, then removes files the set lacks and folders left
 * empty.
 */
#include "assetc/SyncFolder.h"

#include <vector>

#include "assetc/FileIo.h"

namespace zubrix::assetc {

int syncFolder(const std::filesystem::path& folder, const FileSet& files) {
    namespace fs = std::filesystem;
    int written = 0;
    fs::create_directories(folder);
    for (const auto& [name, contents] : files) {
        const auto path = folder / name;
        std::error_code error;
        // A missing file sets the error and gets written; a different size saves reading the old
        // contents.
        const auto size = fs::file_size(path, error);
        if (!error && size == contents.size() && readFile(path) == contents) continue;
        writeFileAtomically(path, contents);
        ++written;
    }
    std::vector<fs::path> stale;
    // Paths are collected first, so nothing is removed during the iteration. Folders are listed
    // before what they contain, hence the reverse walk below.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Forward slashes on every platform, to match the set's names.
        const auto name = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_directory())
            folders.push_back(entry.path());
        else if (!files.count(name))
            stale.push_back(entry.path());
    }
    for (const auto& path : stale) fs::remove(path);
    // Deepest first, so that a folder emptied of folders goes too.
    for (auto at = folders.rbegin(); at != folders.rend(); ++at)
        if (fs::is_empty(*at)) fs::remove(*at);
    return written;
}

}  // namespace zubrix::assetc
