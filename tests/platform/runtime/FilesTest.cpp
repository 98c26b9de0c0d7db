/*
 * Exercises the file functions on real temporary folders: resolving names, replacing files whole,
 * failing without traces, listing, removing and stopping at a size ceiling. The last test checks
 * where the cache, storage and package folders lie. Each test that writes makes its own folder;
 * the last one also changes the environment and the data folder, and undoes both.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TemporaryFolder.h"
#include "platform/core/Services.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

// Keeps the nine permission bits only, so that the file type in st_mode stays out of the
// comparison.
mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

TEST(Files, ResolveRefusesEveryNameThatCouldLeaveTheFolder) {
    using namespace std::string_literals;
    // Empty and "." parts drop out, so "./a//b/" becomes a/b, and a name of which nothing is left
    // is refused. A ".." part refuses the whole name, but "..a" is an ordinary one. The explicit
    // length 3 keeps the NUL inside the view.
    const struct {
        std::string_view relative;
        std::optional<std::string> path;
    } cases[] = {
        {"a/b.png", "/f/a/b.png"},     {"./a//b/", "/f/a/b"},
        {"..a/b..", "/f/..a/b.."},     {"", std::nullopt},
        {"/etc/passwd", std::nullopt}, {"a/../../x", std::nullopt},
        {"..", std::nullopt},          {"a/./.", "/f/a"},
        {"./", std::nullopt},          {std::string_view("a\0b", 3), std::nullopt},
    };
    for (const auto& [relative, path] : cases) EXPECT_EQ(Files::resolve("/f", relative), path) << relative;
}

TEST(Files, WriteReplacesTheWholeFileAtOnceInOwnerOnlyFolders) {
    const TemporaryFolder folder;
    const std::string path = folder / "new/deeper/data.bin";
    Files::write(path, toBytes("first"));
    EXPECT_EQ(permissionsOf(folder / "new"), 0700u);
    EXPECT_EQ(permissionsOf(path), 0600u);

    // A reader that opened the old file goes on reading all of the old file.
    std::ifstream reader(path, std::ios::binary);
    Files::write(path, toBytes("second, and longer"));
    // This holds only if the path was given a new file; writing over the old one in place would
    // show here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "first");
    EXPECT_EQ(asText(Files::read(path)), "second, and longer");
    ASSERT_EQ(Files::list(folder / "new/deeper").size(), 1u);
}

TEST(Files, AFailedWriteLeavesWhatWasThereAndNoLitter) {
    const TemporaryFolder folder;
    Files::write(folder / "taken/inside", toBytes("kept"));
    // A folder with something in it cannot be replaced by a file, and in the next line a file
    // stands where a folder would be needed.
    EXPECT_THROW(Files::write(folder / "taken", toBytes("new")), IoError);
    EXPECT_THROW(Files::write(folder / "taken/inside/below", toBytes("new")), IoError);
    EXPECT_EQ(asText(Files::read(folder / "taken/inside")), "kept");
    // A temporary file left by either attempt would show up in one of these two counts.
    ASSERT_EQ(Files::list(folder.path()).size(), 1u);
    EXPECT_EQ(Files::list(folder / "taken").size(), 1u);
}

TEST(Files, ReadingAndRemovingReportTheOutsideWorld) {
    const TemporaryFolder folder;
    EXPECT_THROW(Files::read(folder / "missing"), IoError);
    EXPECT_THROW(Files::read(folder.path()), IoError);
    EXPECT_NO_THROW(Files::remove(folder / "missing"));

    Files::write(folder / "text.txt", toBytes("\xEF\xBB\xBFhello\xEF\xBB\xBF"));
    // Only the byte order mark at the start is dropped; the same three bytes at the end stay.
    EXPECT_EQ(Files::readText(folder / "text.txt"), "hello\xEF\xBB\xBF");
    Files::write(folder / "b/c/d", toBytes("1234"));
    const auto entries = Files::list(folder.path());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "b");
    EXPECT_TRUE(entries[0].isFolder);
    // The size counts raw bytes, both marks included: 3 + 5 + 3 = 11.
    EXPECT_EQ(entries[1].size, 11u);
    EXPECT_GT(entries[1].modified, 1'600'000'000'000LL);
    EXPECT_TRUE(Files::list(folder / "none").empty());

    // Takes the whole tree, b/c/d included.
    Files::remove(folder / "b");
    EXPECT_FALSE(Files::isFolder(folder / "b"));
    EXPECT_TRUE(Files::isFile(folder / "text.txt"));
}

TEST(Files, AReadStopsAtItsCeilingEvenOnAFileWithoutEnd) {
    const TemporaryFolder folder;
    Files::write(folder / "four", toBytes("1234"));
    EXPECT_EQ(asText(Files::read(folder / "four", 4)), "1234");
    // /dev/zero has no end and no useful size, so the ceiling has to be applied to the bytes as
    // they are read.
    for (const std::string& path : {folder / "four", std::string("/dev/zero")}) {
        try {
            Files::read(path, 3);
            ADD_FAILURE() << path << " was read whole";
        } catch (const IoError& error) {
            EXPECT_NE(std::string(error.what()).find("larger than 3 bytes"), std::string::npos)
                << error.what();
        }
    }
    // No ceiling is given here, so this returns only because readText() has one by default.
    EXPECT_THROW(Files::readText("/dev/zero"), IoError);
}

TEST(Folders, FollowXdgAndTheDataFolderWithoutMakingAnything) {
    const TemporaryFolder folder;
    ::setenv("XDG_CACHE_HOME", folder.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(Folders::cache(), folder / "zubrix");
    // The relative XDG path is passed over in favour of the usual place.
    EXPECT_TRUE(Folders::storage().ends_with("/.local/share/zubrix"));
    EXPECT_TRUE(Folders::package().ends_with("/package"));
    EXPECT_FALSE(Files::isFolder(Folders::cache()));

    Folders::setDataFolder(folder.path() + "/data/");
    // The data folder takes precedence over XDG_CACHE_HOME, which is still set, and its trailing
    // slash is not doubled.
    EXPECT_EQ(Folders::cache(), folder / "data/cache");
    EXPECT_EQ(Folders::storage(), folder / "data/storage");
    resetServices();
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace zubrix
