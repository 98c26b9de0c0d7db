#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "assetc/FileSet.h"

namespace zubrix::assetc {

// Results by the hash of everything that made them. Entries are written atomically and never changed, so
// several checkouts may share one folder. An entry that cannot be read counts as missing.
class Cache {
public:
    // An empty folder keeps nothing.
    explicit Cache(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::optional<FileSet> find(const std::string& key) const;
    void store(const std::string& key, const FileSet& files) const;

private:
    std::filesystem::path pathOf(const std::string& key) const { return folder / key.substr(0, 2) / key; }

    std::filesystem::path folder;
};

}  // namespace zubrix::assetc
