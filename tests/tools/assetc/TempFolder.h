/*
 * Gives a test its own folder in the system's temporary directory and reads and writes files there
 * by relative path.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "assetc/FileIo.h"

namespace zubrix::assetc {

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique suffix over the six X's in place, so the pattern must be a
        // writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "assetc-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    // Two owners of one path would each remove it, the first while the other still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, std::string_view contents) const {
        writeFileAtomically(path_ / relative, contents);
    }
    std::string read(const std::string& relative) const { return readFile(path_ / relative); }

private:
    std::filesystem::path path_;
};

}  // namespace zubrix::assetc
