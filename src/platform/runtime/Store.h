#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zubrix {

// A named set of properties that outlives the run, in a file of the storage folder that only its owner can
// read. Values are texts or raw bytes.
class Store {
public:
    using Properties = std::map<std::string, std::string>;

    // A store is read whole into memory, so a larger file is refused, far above what the app keeps.
    static constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{16} << 20;

    // Reads the store, which is empty the first time. Throws IoError when it cannot be opened, or when it is
    // larger than MAX_FILE_BYTES.
    explicit Store(const std::string& name);

    // Changes stay in memory until flush().
    Properties& data() { return properties; }
    const Properties& data() const { return properties; }

    // Writes all properties or none. Throws IoError.
    void flush();
    // Erases every property, on disk too. Throws IoError.
    void clear();

private:
    std::string path;
    Properties properties;
};

}  // namespace zubrix
