/*
 * Works out where the app's package, cache and storage folders are, from the executable's place,
 * the XDG variables and the home folder. Each getter fills its entry in the shared FolderState on
 * first use and returns the kept string afterwards, so a later change of the environment does not
 * move a folder already asked for. The setters overwrite the entries. Nothing is created on disk
 * here.
 */
#include "platform/runtime/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

constexpr const char* APP_FOLDER = "zubrix";

// A relative folder is taken from the working directory, and "/a/b/../c/" becomes "/a/c"; "/"
// keeps its slash.
std::string absolute(const std::string& folder) {
    std::error_code error;
    std::string path = std::filesystem::absolute(folder, error).lexically_normal().string();
    if (error) path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string home() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return "/tmp";
}

// An XDG variable counts only when it holds an absolute path.
std::string xdg(const char* variable, const char* fallbackInHome) {
    if (const char* value = std::getenv(variable); value && *value == '/')
        return absolute(value) + '/' + APP_FOLDER;
    return home() + '/' + fallbackInHome + '/' + APP_FOLDER;
}

// "/opt/app/bin/run" gives "/opt/app/package": one parent drops the file name, the next its
// folder. When the link cannot be read, "package" in the working directory is used.
std::string besideExecutable() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return absolute("package");
    return absolute((executable.parent_path().parent_path() / "package").string());
}

struct FolderState {
    std::optional<std::string> package;
    std::optional<std::string> cache;
    std::optional<std::string> storage;
};

FolderState& state() {
    return service<FolderState>();
}

}  // namespace

const std::string& Folders::package() {
    auto& folders = state();
    if (!folders.package) folders.package = besideExecutable();
    return *folders.package;
}

const std::string& Folders::cache() {
    auto& folders = state();
    if (!folders.cache) folders.cache = xdg("XDG_CACHE_HOME", ".cache");
    return *folders.cache;
}

const std::string& Folders::storage() {
    auto& folders = state();
    if (!folders.storage) folders.storage = xdg("XDG_DATA_HOME", ".local/share");
    return *folders.storage;
}

void Folders::setPackage(const std::string& folder) {
    state().package = absolute(folder);
}

void Folders::setDataFolder(const std::string& folder) {
    const std::string root = absolute(folder);
    state().cache = root + "/cache";
    state().storage = root + "/storage";
}

}  // namespace zubrix
