#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime/Files.h"

namespace zubrix {

// The store's file is there but is no store any more (its bytes were damaged); reading it again will not
// help.
class StoreDamaged : public IoError {
public:
    using IoError::IoError;
};

// A named set of properties that outlives the run, in a file of the storage folder that only its owner can
// read. Values are texts or raw bytes.
class Store {
public:
    using Properties = std::map<std::string, std::string>;

    // A store is read whole into memory, so a larger file is refused, far above what the app keeps.
    static constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{16} << 20;

    // Reads the store, which is empty the first time. Throws StoreDamaged when its file is damaged, and
    // IoError when it cannot be opened or is larger than MAX_FILE_BYTES.
    explicit Store(const std::string& name);

    // Moves the store's file out of the way under a name that says when, so that the next open starts an
    // empty store; answers the new path. Throws IoError.
    static std::string setAside(const std::string& name);
    // The path of the store's file.
    static std::string fileOf(const std::string& name);

    // Changes stay in memory until flush().
    Properties& data() { return properties; }
    const Properties& data() const { return properties; }

    // Writes all properties or none, and answers only once they are on disk. Throws IoError.
    void flush();
    // Erases every property, on disk too. Throws IoError.
    void clear();

private:
    std::string path;
    Properties properties;
};

}  // namespace zubrix
