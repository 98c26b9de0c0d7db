/*
 * Checks how a locale name becomes a language code, and that the device facts are taken from the
 * system and its environment, yet can be overwritten until a reset.
 */
#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/runtime/Device.h"

namespace zubrix {
namespace {

TEST(Device, TheLanguageOfALocale) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"zh_TW", "zh-TW"}, {"zh-tw.Big5", "zh-TW"}, {"en_US@euro", "en"},
        {"de", "de"},          {"C", "en"},        {"POSIX", "en"},         {"", "en"},
        {"C.UTF-8", "en"},     {"zh", "zh"},       {"FR_ca", "fr"},         {"12_34", "en"},
    };
    // Only zh with TW keeps its region, whatever the case or separator; names without a usable
    // language, such as "C" or "12_34", fall back to "en".
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Device::languageOfLocale(locale), language) << locale;
}

TEST(Device, FactsComeFromTheSystemAndMayBeChanged) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "zh_TW.UTF-8", 1);
    ::setenv("LANGUAGE", "fr_FR:zh_TW:ja", 1);
    // The empty LC_ALL decides nothing, so LC_MESSAGES gives the language and LANGUAGE the ordered
    // list. The variables must be set before the facts are read.
    DeviceFacts& facts = Device::facts();
    EXPECT_TRUE(facts.runtimeVersion.starts_with("LNX"));
    EXPECT_TRUE(facts.os.starts_with("Linux "));
    EXPECT_EQ(facts.language, "zh-TW");
    EXPECT_EQ(facts.languages, (std::vector<std::string>{"fr", "zh-TW", "ja"}));
    EXPECT_FALSE(facts.applicationVersion.empty());
    facts.runtimeVersion = "AND 32";
    EXPECT_EQ(Device::facts().runtimeVersion, "AND 32");
    resetServices();
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");

    EXPECT_GT(Device::usedMemory(), 0u);
    EXPECT_GT(Device::freeMemory(), 0u);
    Device::trimMemory();
}

}  // namespace
}  // namespace zubrix
