/*
 * Feeds argument lists to Options::parse and checks either the values that come back or the
 * exception: OptionsError for a bad value, HelpRequested for the help. Tests that need a file
 * write it in the temporary folder and remove it themselves.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace zubrix {
namespace {

// A by-value parameter lets the tests pass a braced list, even an empty one, as well as a vector.
Options parse(std::vector<std::string> arguments) {
    return Options::parse(arguments);
}

TEST(Options, DefaultsLeaveTheSystemToDecide) {
    const auto options = parse({});
    EXPECT_EQ(options.host, "127.0.0.1");
    // These three test as false when not given, which tells an absent option from a chosen value.
    EXPECT_FALSE(options.lang);
    EXPECT_FALSE(options.size);
    EXPECT_FALSE(options.platform);
}

TEST(Options, ReadsEveryKindOfValue) {
    const auto options = parse({"--host", "127.0.0.2:9000", "--lang", "zh-TW", "--size", "852x1136",
                                "--platform", "1", "--ownership-key", "7"});
    EXPECT_EQ(options.host, "127.0.0.2:9000");
    EXPECT_EQ(options.lang, "zh-TW");
    EXPECT_EQ(options.size, (WindowSize{852, 1136}));
    EXPECT_EQ(options.platform, 1);
    EXPECT_EQ(options.ownershipKey, 7u);
}

TEST(Options, RefusesBadValuesWithOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "640"},
        {"--size", "640x"},
        {"--size", "x1136"},
        {"--size", "10x10"},
        {"--size", "640x1136x2"},
        {"--platform", "5"},
        {"--platform", "two"},
        {"--lang", "fr"},
        {"--no-such-option"},
        {"--ca-file", "/no/such/file.pem"},
        {"--config", "/no/such/file.ini"},
    };
    for (const auto& arguments : bad) {
        try {
            parse(arguments);
            // ADD_FAILURE does not leave the test, so the remaining cases still run. The front and
            // back of the list name the option and its value; for a lone option both are the same
            // string.
            ADD_FAILURE() << "accepted " << arguments.front() << " " << arguments.back();
        } catch (const OptionsError& error) {
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
        }
    }
}

TEST(Options, TakesValuesFromAConfigFileAndLetsTheCommandLineWin) {
    const std::string path = testing::TempDir() + "zubrix-options.ini";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // parse opens the file.
    std::ofstream(path) << "host = \"127.0.0.5\"\nlang = \"en\"\n";
    // The file and the command line disagree on lang, so "ja" must win over "en", while host comes
    // from the file alone.
    const auto options = parse({"--config", path, "--lang", "ja"});
    std::remove(path.c_str());
    EXPECT_EQ(options.host, "127.0.0.5");
    EXPECT_EQ(options.lang, "ja");
}

TEST(Options, ReadsTheFilesThatTheyNameOnlyUpToACeiling) {
    // Sparse: its size costs no disk.
    const std::string huge = testing::TempDir() + "zubrix-huge-options";
    // resize_file needs a file that exists, so an empty one is made first.
    std::ofstream(huge).close();
    // 64 shifted left by 20 is 67108864 bytes, or 64 MiB.
    std::filesystem::resize_file(huge, std::uintmax_t{64} << 20);
    struct Case {
        const char* option;
        std::string path;
        const char* why;
    };
    // /dev/zero never comes to an end, so a reader that waited for the end of the file would hang
    // here; the limit has to stop the reading itself.
    for (const auto& [option, path, why] :
         {Case{"--config", huge, "larger than"}, Case{"--config", "/dev/zero", "larger than"},
          Case{"--ca-file", huge, "larger than"}, Case{"--ca-file", "/dev/zero", "not a regular file"}}) {
        try {
            parse({option, path});
            ADD_FAILURE() << "accepted " << option << " " << path;
        } catch (const OptionsError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            EXPECT_NE(message.find(why), std::string::npos) << message;
        }
    }
    std::remove(huge.c_str());
}

TEST(Options, HelpListsTheOptions) {
    try {
        parse({"--help"});
        // Reached only when parse returns normally; an exception of another type leaves the test
        // body and fails it too.
        FAIL();
    } catch (const HelpRequested& help) {
        for (const char* name :
             {"--host", "--ca-file", "--data-dir", "--lang", "--size", "--platform", "--config"})
            EXPECT_NE(std::string(help.what()).find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace zubrix
