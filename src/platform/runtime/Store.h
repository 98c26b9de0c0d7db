#pragma once

#include <map>
#include <string>

namespace zubrix {

// A named set of properties that outlives the run, in a file of the storage folder that only its owner can
// read. Values are texts or raw bytes.
class Store {
public:
    using Properties = std::map<std::string, std::string>;

    // Reads the store, which is empty the first time. Throws IoError when it cannot be opened.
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
