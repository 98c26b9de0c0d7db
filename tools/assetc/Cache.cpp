/*
 * Stores a set of files as one entry and reads it back. An entry is a sequence of parts, each led
 * by its length: first the number of files, then name and contents in turn.
 */
#include "assetc/Cache.h"

#include <cstdint>
#include <cstring>

#include "assetc/FileIo.h"

namespace zubrix::assetc {
namespace {

void putPart(std::string& out, const std::string& part) {
    const std::uint64_t size = part.size();
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out += part;
}

// Reads the part at the position and moves past it. The position never exceeds the size, so the
// subtractions cannot wrap; comparing the rest with the length also avoids an overflowing sum.
bool takePart(const std::string& in, std::size_t& at, std::string& part) {
    std::uint64_t size = 0;
    if (in.size() - at < sizeof size) return false;
    std::memcpy(&size, in.data() + at, sizeof size);
    at += sizeof size;
    if (in.size() - at < size) return false;
    part.assign(in, at, size);
    at += size;
    return true;
}

}  // namespace

std::optional<FileSet> Cache::find(const std::string& key) const {
    if (folder.empty()) return std::nullopt;
    std::string entry;
    try {
        entry = readFile(pathOf(key));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    FileSet files;
    std::size_t at = 0;
    std::string count;
    if (!takePart(entry, at, count)) return std::nullopt;
    std::string name;
    std::string contents;
    while (at < entry.size()) {
        if (!takePart(entry, at, name) || !takePart(entry, at, contents)) return std::nullopt;
        files[name] = contents;
    }
    // Catches an entry cut exactly between two files, which every length check would pass.
    if (count != std::to_string(files.size())) return std::nullopt;
    return files;
}

void Cache::store(const std::string& key, const FileSet& files) const {
    if (folder.empty()) return;
    std::string entry;
    // Written first so that find() can compare it with what it read.
    putPart(entry, std::to_string(files.size()));
    for (const auto& [name, contents] : files) {
        putPart(entry, name);
        putPart(entry, contents);
    }
    writeFileAtomically(pathOf(key), entry);
}

}  // namespace zubrix::assetc
