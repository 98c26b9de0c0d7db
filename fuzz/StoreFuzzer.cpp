// Any bytes in the identifier's store let the boot go on. A store that reads is left as it was; a damaged one
// is set aside whole under another name and starts empty, and the identifier comes back only when it stands
// in the damaged file, after which it is on disk again for the next start.
//
// The input is read as raw file bytes when its first byte is even. Otherwise it damages a well-formed store
// that holds an identifier: bytes 1-2 cut the file to that length (when shorter), and each following triple
// writes its third byte at the offset that its first two give.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "data/DataStorage.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Store.h"

namespace {

constexpr const char* TEMPLATE_UIID = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

// In memory where the system has such a folder: every write of a store waits for the disk.
const std::filesystem::path& dataFolder() {
    static const std::filesystem::path folder =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("fuzz-store-" + std::to_string(::getpid()));
    return folder;
}

// Starts every service afresh on an empty data folder, as a first start would.
void freshStart() {
    // The folder's name is made first, so that it is still there when the folder goes.
    static const bool removedAtExit =
        (dataFolder(), std::atexit([] { std::filesystem::remove_all(dataFolder()); }), true);
    (void)removedAtExit;
    zubrix::resetServices();
    zubrix::setTraceSink([](std::string_view) {});
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    zubrix::Folders::setDataFolder(dataFolder().string());
}

// Keeps the boot's state across the service reset that the next start begins with.
void restart() {
    zubrix::resetServices();
    zubrix::setTraceSink([](std::string_view) {});
    zubrix::Folders::setDataFolder(dataFolder().string());
}

const zubrix::Bytes& wellFormedStore() {
    static const zubrix::Bytes bytes = [] {
        freshStart();
        zubrix::Store store(zubrix::DataStorage::UIID_STORE);
        store.data()["uiid"] = TEMPLATE_UIID;
        store.flush();
        return zubrix::Files::read(zubrix::Store::fileOf(zubrix::DataStorage::UIID_STORE));
    }();
    return bytes;
}

zubrix::Bytes fileFrom(const std::uint8_t* data, std::size_t size) {
    if (data[0] % 2 == 0) return zubrix::Bytes(data + 1, data + size);
    zubrix::Bytes file = wellFormedStore();
    if (size >= 3) file.resize(std::min<std::size_t>(file.size(), std::size_t{data[1]} << 8 | data[2]));
    for (std::size_t at = 3; at + 3 <= size && !file.empty(); at += 3)
        file[(std::size_t{data[at]} << 8 | data[at + 1]) % file.size()] = data[at + 2];
    return file;
}

bool holds(const zubrix::Bytes& file, std::string_view text) {
    return std::string_view(reinterpret_cast<const char*>(file.data()), file.size()).find(text) !=
           std::string_view::npos;
}

std::optional<std::string> boot() {
    try {
        zubrix::DataStorage::init({});
    } catch (const std::exception& error) {
        // The boot stops here: no bytes in a store may do that.
        std::fprintf(stderr, "The boot stopped: %s\n", error.what());
        __builtin_trap();
    }
    return zubrix::DataStorage::getUiid();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    if (size == 0) return 0;
    const Bytes file = fileFrom(data, size);
    freshStart();
    const std::string path = Store::fileOf(DataStorage::UIID_STORE);
    Files::write(path, file);

    const auto uiid = boot();
    const auto aside = DataStorage::setAside();
    if (aside.files.empty()) {
        if (Files::read(path) != file) __builtin_trap();
    } else {
        if (aside.files.size() != 1 || Files::read(aside.files.front()) != file) __builtin_trap();
        if (aside.uiidLost == uiid.has_value()) __builtin_trap();
        if (uiid && (!DataStorage::isValidUiid(uiid) || !holds(file, "uiid" + *uiid))) __builtin_trap();
    }
    restart();
    if (boot() != uiid || !DataStorage::setAside().files.empty()) __builtin_trap();
    return 0;
}
