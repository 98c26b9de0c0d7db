/*
 * Finds out about the Linux system that the program runs on: its name, the user's languages, and
 * memory use, and tunes the C library's allocator. The facts are read once, when their service is
 * made, and handed out by reference, so a caller's changes last as long as the service. Memory
 * figures are read anew at each call and are 0 when they cannot be had.
 */
#include "platform/runtime/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <malloc.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

// A quarter of a megabyte: a picture of 256 x 256 pixels.
constexpr int LARGE_BLOCK_BYTES = 256 * 1024;

constexpr const char* RUNTIME_PREFIX = "LNX";
constexpr const char* FALLBACK_LANGUAGE = "en";
constexpr std::uint64_t KIBIBYTE = 1024;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// As the C library chooses the locale of messages: the first of these that is set.
std::string userLocale() {
    // A variable that is set but empty counts as unset, and the next one is asked.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = environment(name); !value.empty()) return value;
    }
    return {};
}

// Keeps the order of LANGUAGE and drops repeats after shortening: "de_AT:de_DE:en" gives de, en.
// `first` goes to the front only when the list lacks it, so the result is never empty.
std::vector<std::string> userLanguages(const std::string& first) {
    std::vector<std::string> languages;
    std::istringstream list(environment("LANGUAGE"));
    for (std::string locale; std::getline(list, locale, ':');) {
        if (locale.empty()) continue;
        std::string language = Device::languageOfLocale(locale);
        if (std::find(languages.begin(), languages.end(), language) == languages.end())
            languages.push_back(std::move(language));
    }
    if (std::find(languages.begin(), languages.end(), first) == languages.end())
        languages.insert(languages.begin(), first);
    return languages;
}

DeviceFacts readFacts() {
    DeviceFacts facts;
    facts.applicationVersion = ZUBRIX_VERSION;
    facts.runtimeVersion = std::string(RUNTIME_PREFIX) + " " + facts.applicationVersion;
    utsname system{};
    // When this fails, both fields keep their defaults.
    if (::uname(&system) == 0) {
        facts.os = std::string(system.sysname) + " " + system.release;
        facts.manufacturer = system.sysname;
    }
    facts.language = Device::languageOfLocale(userLocale());
    facts.languages = userLanguages(facts.language);
    return facts;
}

// A number of kibibytes from a line of /proc/meminfo.
std::optional<std::uint64_t> meminfo(const char* key) {
    std::ifstream file("/proc/meminfo");
    // The name is read with its colon, so `key` must have one too. The line "MemAvailable: 2048
    // kB" gives 2048 * 1024 = 2097152.
    for (std::string name; file >> name;) {
        std::uint64_t kibibytes = 0;
        file >> kibibytes;
        file.ignore(256, '\n');
        if (name == key) return kibibytes * KIBIBYTE;
    }
    return std::nullopt;
}

}  // namespace

DeviceFacts& Device::facts() {
    struct Facts {
        DeviceFacts facts = readFacts();
    };
    return service<Facts>().facts;
}

// "zh_TW.UTF-8" gives "zh-TW", "pt_BR" gives "pt", and "C" or an empty locale gives the fallback.
// A missing '.' or '@' is found at npos, the largest value, so the smaller position is the right
// cut.
std::string Device::languageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the same with "-".
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    const auto separator = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, separator);
    // Without the check, npos + 1 would wrap to 0 and take the whole locale for the territory.
    const std::string_view territory =
        separator == std::string_view::npos ? "" : locale.substr(separator + 1);
    // The cast matters: isalpha() is undefined for a negative char, which a byte above 127 can be.
    const auto isLetters = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    };
    if (language.size() < 2 || language.size() > 3 || !isLetters(language)) return FALLBACK_LANGUAGE;
    std::string result;
    for (const char c : language) result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Chinese is written in two ways, which the territory tells apart.
    if (result == "zh" && territory.size() == 2 && isLetters(territory)) {
        result += '-';
        for (const char c : territory)
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::uint64_t Device::usedMemory() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, residentPages = 0;
    // Both numbers count pages; the first is read only to get to the second.
    if (!(statm >> size >> residentPages)) return 0;
    return residentPages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::uint64_t Device::freeMemory() {
    // This estimate includes caches that the kernel can give up, which the free memory below
    // leaves out.
    if (const auto available = meminfo("MemAvailable:")) return *available;
    struct sysinfo info {};
    return ::sysinfo(&info) == 0 ? static_cast<std::uint64_t>(info.freeram) * info.mem_unit : 0;
}

void Device::trimMemory() {
    ::malloc_trim(0);
}

// Blocks from this size on are mapped on their own, so freeing one gives its memory straight back
// to the system. It governs only blocks allocated after the call.
void Device::returnLargeBlocksWhenFreed() {
    // A fixed threshold: the allocator would otherwise raise its own after each large block is freed.
    ::mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
}

}  // namespace zubrix
