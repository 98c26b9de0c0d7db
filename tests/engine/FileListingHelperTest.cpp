/*
 * Checks how file names are cut at their points and how a folder's files are listed by postfix.
 * The listing test works on real files in a temporary folder that it makes first and removes at
 * the end.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/FileListingHelper.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

TEST(FileListingHelper, PostfixesAreCutAtTheFirstPointAndReadAfterTheLast) {
    struct Case {
        std::string name, stripped;
        std::optional<std::string> postfix;
    };
    const std::vector<Case> cases = {
        {"rouletteSlot.en.json", "rouletteSlot", "json"},
        {"plain", "plain", std::nullopt},
        {".hidden", "", "hidden"},
        {"trailing.", "trailing", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileListingHelper::stripPostfix(c.name), c.stripped) << c.name;
        EXPECT_EQ(FileListingHelper::getPostfix(c.name), c.postfix) << c.name;
    }
}

TEST(FileListingHelper, ListsVisibleNamesWithWantedPostfixesInsideTheFolderOnly) {
    // mkdtemp overwrites the six X characters in place, so the string must be writable, and
    // afterwards it holds the path of the new folder.
    std::string root = testing::TempDir() + "zubrix-list-XXXXXX";
    ASSERT_TRUE(::mkdtemp(root.data()));
    for (const char* name : {"a.JSON", "b.png", "c", ".d.json", "e.tar.json"})
        Files::write(root + "/json/" + name, toBytes("x"));
    EXPECT_EQ(FileListingHelper::getFileList(root, "json"), (std::vector<std::string>{"a", "b", "c", "e"}));
    EXPECT_EQ(FileListingHelper::getFileList(root, "json", {"json", "xml"}),
              (std::vector<std::string>{"a", "e"}));
    EXPECT_TRUE(FileListingHelper::getFileList(root, "none").empty());
    // The path leads back to the folder just listed, which has matching files, so an empty answer
    // means that the name was refused.
    EXPECT_TRUE(FileListingHelper::getFileList(root + "/json", "../json").empty());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zubrix
