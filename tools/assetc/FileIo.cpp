/*
 * Reads files whole and unaltered as bytes, and replaces them in one step by a rename.
 */
#include "assetc/FileIo.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace zubrix::assetc {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file does not set this flag and comes back as an empty string.
    if (in.bad()) throw std::runtime_error(path.string() + ": cannot be read");
    return std::move(contents).str();
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    static std::atomic<int> sequence{0};
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    auto temporary = path;
    // The process id keeps two processes apart, the counter two threads of one process.
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(sequence++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Flushing forces buffered bytes out, so a full disk is noticed before the old file is
        // replaced.
        if (!out.flush()) {
            std::filesystem::remove(temporary);
            throw std::runtime_error(path.string() + ": cannot be written");
        }
    }
    // The stream is closed by now, and both names lie in one folder.
    std::filesystem::rename(temporary, path);
}

}  // namespace zubrix::assetc
