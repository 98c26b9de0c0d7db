#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zubrix {

struct DeviceFacts {
    // Begins with "IOS" or "AND" on a phone; "LNX" here.
    std::string runtimeVersion;
    // Such as "Linux 6.1.0" or "iPhone OS 10.3 iPhone9,1".
    std::string os;
    // Contains "iOS" or "Android" on a phone.
    std::string manufacturer;
    // Where Android describes the device.
    std::string buildPropertiesPath = "/system/build.prop";
    // Such as "ja", "en" or "zh-TW".
    std::string language;
    // The user's languages, the most preferred first.
    std::vector<std::string> languages;
    // The version number of this build, such as "1.1.14".
    std::string applicationVersion;
};

class Device {
public:
    // Read from the system at first use. Options and tests may change them before the app starts.
    static DeviceFacts& facts();

    // "ja_JP.UTF-8" is "ja", "zh_TW" is "zh-TW"; a locale that names no language is "en".
    static std::string languageOfLocale(std::string_view locale);

    // In bytes: what this process has resident, and what the system still has free.
    static std::uint64_t usedMemory();
    static std::uint64_t freeMemory();
    // Gives unused heap back to the system.
    static void trimMemory();
    // From here on, large blocks (pictures, textures) are mapped on their own and go back to the system as
    // soon as they are freed, instead of staying resident in the heap for the next one.
    static void returnLargeBlocksWhenFreed();
};

}  // namespace zubrix
