#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bytes.h"

namespace zubrix {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FileEntry {
    std::string name;
    std::string path;
    bool isFolder = false;
    std::uint64_t size = 0;
    // Milliseconds since the epoch.
    std::int64_t modified = 0;
};

// Whole-file operations. Those that read, write or remove throw IoError.
class Files {
public:
    // The path of `relative` inside `folder`. None for a name that is empty or absolute, has a ".." segment
    // or a NUL, or names the folder itself. Every name that comes from outside goes through here.
    static std::optional<std::string> resolve(const std::string& folder, std::string_view relative);

    static bool isFile(const std::string& path);
    static bool isFolder(const std::string& path);
    // Sorted by name; empty when there is no such folder.
    static std::vector<FileEntry> list(const std::string& folder);

    // What a read takes at most when its caller names no ceiling of its own.
    static constexpr std::size_t DEFAULT_MAX_READ_BYTES = std::size_t{64} << 20;

    // Fails, before it holds more than `maxBytes`, on a file that is larger or that has no end, such as a
    // device.
    static Bytes read(const std::string& path, std::size_t maxBytes = DEFAULT_MAX_READ_BYTES);
    // Without a leading byte-order mark.
    static std::string readText(const std::string& path, std::size_t maxBytes = DEFAULT_MAX_READ_BYTES);

    // All or nothing: a reader, or the next run after a crash, finds the old file or the whole new one.
    // Missing folders are made.
    static void write(const std::string& path, ByteView bytes);
    // Makes the folder and its missing parents, for the owner only.
    static void makeFolder(const std::string& folder);
    // A file, or a folder with all in it. What does not exist is no error.
    static void remove(const std::string& path);
};

}  // namespace zubrix
