/*
 * Reads, writes, lists and removes whole files through POSIX calls and std::filesystem; a failed
 * read, write or removal becomes an IoError with the path and the system's reason. write() makes
 * the folders it needs, fills a temporary file beside the target, flushes it and renames it into
 * place, in that order, so the target path never names a half-written file. No state is kept
 * between calls, and each open descriptor belongs to a Descriptor, which closes it when an
 * exception passes.
 */
#include "platform/runtime/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubrix {
namespace {

constexpr mode_t OWNER_ONLY_FOLDER = 0700;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The default for `error` is evaluated at the call, so errno must still hold the failed call's
// reason. Pass the code explicitly when no system call failed, as read() does with EISDIR for a
// folder.
[[noreturn]] void fail(std::string_view what, const std::string& path, int error = errno) {
    throw IoError(fmt::format("{} {}: {}", what, path, std::strerror(error)));
}

[[noreturn]] void failTooLarge(const std::string& path, std::size_t maxBytes) {
    throw IoError(fmt::format("Cannot read {}: it is larger than {} bytes", path, maxBytes));
}

// "/a/b" gives "/a", "/a" gives "/" and "a" gives "."; both "/" and "." are their own parent,
// which is what ends the recursion in makeFolder().
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes the descriptor when it goes, unless released.
struct Descriptor {
    int fd;
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

// A write may take only part of the bytes, so this goes on from `done` until all are out; one that
// a signal interrupted before it took any is repeated.
void writeAll(int fd, ByteView bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("Cannot write", path);
        done += static_cast<std::size_t>(written);
    }
}

// So that the rename itself survives a crash.
void syncFolder(const std::string& folder) {
    const Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.fd >= 0) ::fsync(descriptor.fd);
}

}  // namespace

// "a//./b" in "/f" gives "/f/a/b", as empty and "." segments are dropped. "a/.." is refused, not
// reduced to the folder.
std::optional<std::string> Files::resolve(const std::string& folder, std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string path = folder;
    bool named = false;
    while (!relative.empty()) {
        const auto slash = relative.find('/');
        const auto segment = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (segment == "..") return std::nullopt;
        if (segment.empty() || segment == ".") continue;
        path += '/';
        path += segment;
        named = true;
    }
    // A name such as "./" passes the first check yet adds no segment, and would otherwise yield
    // the folder itself.
    if (!named) return std::nullopt;
    return path;
}

bool Files::isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Files::isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::vector<FileEntry> Files::list(const std::string& folder) {
    std::vector<FileEntry> entries;
    // An error while opening or advancing ends the loop, and what was gathered so far is returned.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        FileEntry entry;
        entry.name = it->path().filename().string();
        entry.path = it->path().string();
        // stat follows links, so a link to a folder is listed as a folder. When it fails, as on a
        // dangling link, the entry stays with size 0 and time 0.
        struct stat status {};
        if (::stat(entry.path.c_str(), &status) == 0) {
            entry.isFolder = S_ISDIR(status.st_mode);
            entry.size = entry.isFolder ? 0 : static_cast<std::uint64_t>(status.st_size);
            entry.modified =
                static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    return entries;
}

Bytes Files::read(const std::string& path, std::size_t maxBytes) {
    const Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (descriptor.fd < 0) fail("Cannot open", path);
    struct stat status {};
    if (::fstat(descriptor.fd, &status) != 0) fail("Cannot read", path);
    if (S_ISDIR(status.st_mode)) fail("Cannot read", path, EISDIR);
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
    if (size > maxBytes) failTooLarge(path, maxBytes);
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(descriptor.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) fail("Cannot read", path);
        if (count == 0) return bytes;
        // A file that grows, or a device, says nothing of its size beforehand.
        if (static_cast<std::size_t>(count) > maxBytes - bytes.size()) failTooLarge(path, maxBytes);
        // The check above keeps bytes.size() at or below `maxBytes`, so its subtraction cannot
        // wrap below zero.
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
}

std::string Files::readText(const std::string& path, std::size_t maxBytes) {
    const Bytes bytes = read(path, maxBytes);
    std::string_view text = asText(bytes);
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    return std::string(text);
}

void Files::write(const std::string& path, ByteView bytes) {
    const std::string folder = parentOf(path);
    makeFolder(folder);
    // The new content goes to a file beside the old one, which it replaces only once it is whole on disk.
    std::string temporary = path + ".XXXXXX";
    // mkostemp replaces the X's to make a name not yet taken and creates the file for the owner
    // only. Staying in the target's folder lets the rename swap the two in one step.
    Descriptor descriptor(::mkostemp(temporary.data(), O_CLOEXEC));
    if (descriptor.fd < 0) fail("Cannot write", path);
    try {
        writeAll(descriptor.fd, bytes, path);
        if (::fsync(descriptor.fd) != 0) fail("Cannot write", path);
        // Closing can still report a failed write, so it is checked before the rename; releasing
        // first keeps the destructor from closing the same number again.
        if (::close(descriptor.release()) != 0) fail("Cannot write", path);
        if (::rename(temporary.c_str(), path.c_str()) != 0) fail("Cannot replace", path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(folder);
}

void Files::makeFolder(const std::string& folder) {
    if (isFolder(folder)) return;
    const std::string parent = parentOf(folder);
    if (parent != folder) makeFolder(parent);
    // EEXIST is fine when a folder is there now, as when another process made it since the check
    // above.
    if (::mkdir(folder.c_str(), OWNER_ONLY_FOLDER) != 0 && !(errno == EEXIST && isFolder(folder)))
        fail("Cannot make the folder", folder);
}

void Files::remove(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw IoError(fmt::format("Cannot remove {}: {}", path, error.message()));
}

}  // namespace zubrix
