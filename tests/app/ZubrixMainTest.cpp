/*
 * Calls the program's entry point in this process and checks the exit code and the printed text of
 * runs that end before the app starts: a bad option, missing packaged files and the help.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ZubrixMain.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

int run(const std::vector<std::string>& arguments) {
    return ZubrixMain::run(arguments);
}

TEST(ZubrixMain, EndsWithACodeInsteadOfStartingWhenItCannot) {
    // One capture spans both failing runs, so their messages are looked up in the same string.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--platform", "9"}), ZubrixMain::EXIT_BAD_OPTIONS);
    // The folder stays set for the help run below, which must return 0 even without a package.
    Folders::setPackage(testing::TempDir() + "no-such-package");
    EXPECT_EQ(run({}), ZubrixMain::EXIT_CANNOT_START);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("zubrix: --platform"), std::string::npos) << errors;
    EXPECT_NE(errors.find("packaged files are missing"), std::string::npos) << errors;

    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);
}

}  // namespace
}  // namespace zubrix
