/*
 * Tests how RsrcManager validates, stores and names files: the size and hash table, cache writes
 * that fail or point outside the folder, the size ceilings, and the setting files of a language
 * class. The tests place files in the package or cache folder or script the loopback server, run
 * the loads to their end with settle(), and compare the answers with what is on disk. The setting
 * tests choose the language through a hook that they install before asking for a path or a load.
 */
#include <csignal>

#include <sys/resource.h>

#include "ResourceFixture.h"
#include "data/compati/def/FileInfoDef.h"
#include "util/ObjectUtil.h"

namespace zubrix {
namespace {

using BytesAnswers = Answers<Ref<const Bytes>>;

std::string textOf(const Ref<const Bytes>& bytes) {
    return bytes ? std::string(asText(*bytes)) : "<none>";
}

// Every file below a folder, by its path inside it.
std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // A folder that does not exist sets the error, so the loop does not start and the list stays
    // empty. The order of the entries is unspecified, so a comparison with more than one file
    // would need sorting.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; ++it) {
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), folder).string());
    }
    return files;
}

// Writes beyond this many bytes fail as on a full disk, until the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        // By default this signal ends the process. Ignored, it lets the write return an error,
        // which the code under test can handle.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        // Only the soft limit goes down. The hard limit stays, so the destructor may raise the
        // soft one again without privileges. The limit holds for the whole process, its other
        // threads included.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        // Restored after the limit, so that no write in between meets the low limit with the
        // signal active.
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit before{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(ResourceTest, ValidationChecksTheSizeThenTheHashOfListedFilesOnly) {
    const Bytes good = toBytes("good content");
    Bytes sameSize = good;
    // One flipped bit keeps the length, so that the size check passes and the hash has to tell the
    // two apart.
    sameSize[0] ^= 1;
    EXPECT_NO_THROW(rsrc().validateFile("rsrc/v.bin", 1, sameSize)) << "no table";

    auto entry = std::make_shared<FileInfoDef>();
    entry->path = "rsrc/v.bin";
    entry->size = static_cast<std::int32_t>(good.size());
    entry->hash = ObjectUtil::hashValueExt(good);
    // The second entry is null: a path that is listed without details is accepted like one that is
    // not listed.
    rsrc().fileInfoList(std::make_shared<const RsrcManager::FileInfoTable>(
        RsrcManager::FileInfoTable{{"rsrc/v.bin", entry}, {"rsrc/empty.bin", nullptr}}));
    EXPECT_NO_THROW(rsrc().validateFile("rsrc/v.bin", good.size(), good));
    EXPECT_NO_THROW(rsrc().validateFile("rsrc/v.bin", sameSize.size(), std::nullopt)) << "size alone";
    EXPECT_NO_THROW(rsrc().validateFile("rsrc/other.bin", 1, sameSize));
    EXPECT_NO_THROW(rsrc().validateFile("rsrc/empty.bin", 1, sameSize));
    const auto failure = [&](std::size_t size, ByteView bytes) {
        try {
            rsrc().validateFile("rsrc/v.bin", size, bytes);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("passed");
    };
    // The right bytes with a size one too large fail on the size, and the altered bytes with the
    // right size fail on the hash, so each message is tied to its own check.
    EXPECT_EQ(failure(good.size() + 1, good), "file size of rsrc/v.bin was invalid");
    EXPECT_EQ(failure(sameSize.size(), sameSize), "hash value of rsrc/v.bin was invalid");
    // Taking the table away switches the check off again: the same wrong size and bytes pass as at
    // the start.
    rsrc().fileInfoList(nullptr);
    EXPECT_NO_THROW(rsrc().validateFile("rsrc/v.bin", 1, sameSize));
}

TEST_F(ResourceTest, AWriteThatFillsTheDiskLeavesNoFileAndTheDownloadIsStillDelivered) {
    const std::string body(4096, 'x');
    server.serve("/res/rsrc/big.bin", body);
    putCache("rsrc/old.bin", "old");
    BytesAnswers answers;
    {
        // Both writes are 4096 bytes against a limit of 64. The scope includes settle(), because
        // the download is written to the cache while the frames run.
        const FileSizeLimit full(64);
        EXPECT_FALSE(rsrc().createCacheFile(toBytes(body), "rsrc/direct.bin"));
        rsrc().loadByteArray("rsrc/big.bin", answers.callback());
        settle();
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(textOf(answers.content()), body);
    EXPECT_FALSE(answers.failed());
    EXPECT_EQ(filesBelow(RsrcManager::getCacheDirectory()), std::vector<std::string>{"rsrc/old.bin"})
        << "no half-written file";
    // One report for the direct write and one for the write of the download.
    EXPECT_EQ(reports.size(), 2u);

    EXPECT_TRUE(rsrc().createCacheFile(toBytes("new"), "rsrc/old.bin"));
    EXPECT_EQ(cached("rsrc/old.bin"), "new");
    EXPECT_FALSE(rsrc().createCacheFile(toBytes("x"), "../escape.bin"));
    // A path that climbs out of the cache folder must delete nothing, so the data folder has to be
    // there afterwards.
    rsrc().deleteCacheFile("../data");
    EXPECT_TRUE(Files::isFolder(root + "/data"));
    RsrcManager::clearFileCache();
    EXPECT_FALSE(Files::isFolder(RsrcManager::getCacheDirectory()));
}

TEST_F(ResourceTest, AFileOverTheCeilingOfItsKindIsNeitherReadFromTheCacheNorTakenFromTheServer) {
    // Sparse: its size costs no disk.
    putCache("rsrc/huge.bin", "");
    // One byte over the ceiling is enough for the copy to be passed over; the download then takes
    // its place in the cache.
    std::filesystem::resize_file(RsrcManager::getCacheDirectory() + "/rsrc/huge.bin",
                                 LoadContext::MAX_FILE_BYTES + 1);
    server.serve("/res/rsrc/huge.bin", "fresh");
    BytesAnswers bytes;
    rsrc().loadByteArray("rsrc/huge.bin", bytes.callback());
    settle();
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_EQ(textOf(bytes.content()), "fresh");
    EXPECT_EQ(cached("rsrc/huge.bin"), "fresh");

    // A picture has the lower ceiling of the two; past it the load falls back to the dummy.
    server.serve("/res/rsrc/huge.png", std::string(LoadContext::MAX_PICTURE_BYTES + 1, 'x'));
    Answers<Ref<const Bitmap>> picture;
    rsrc().loadBitmapData("rsrc/huge.png", false, picture.callback());
    settle();
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_TRUE(picture.failed());
    EXPECT_FALSE(isCached("rsrc/huge.png"));
}

TEST_F(ResourceTest, SettingFilesAreNamedByLanguageClass) {
    struct Case {
        std::string lang, local, packaged, download;
    };
    // The language class sits in a different place in each name. For "tw" it follows "setting_" in
    // the local file, "0." in the packaged one, and ".dat." in the download, where the requested
    // number 57 comes after it.
    const std::vector<Case> cases = {
        {"", "setting/setting.dat.13", "rsrc/setting/0.dat", "setting/setting.dat.57.13"},
        {"en", "setting/setting_en.dat.13", "rsrc/setting/0.en.dat", "setting/setting.dat.en.57.13"},
        {"tw", "setting/setting_tw.dat.13", "rsrc/setting/0.tw.dat", "setting/setting.dat.tw.57.13"},
    };
    std::string lang;
    // The hook reads lang by reference, so the loop changes the language without installing a new
    // hook.
    RsrcManager::setLanguageClassHook([&] { return lang; });
    for (const auto& c : cases) {
        lang = c.lang;
        EXPECT_EQ(RsrcManager::getLocalSettingDatPath(), c.local);
        EXPECT_EQ(RsrcManager::getPackagedSettingDatPath(), c.packaged);
        EXPECT_EQ(RsrcManager::getSettingDownloadPath(57), c.download);
    }
}

TEST_F(ResourceTest, TheLocalSettingIsTheCachedCopyElseThePackagedOne) {
    std::string lang = "tw";
    RsrcManager::setLanguageClassHook([&] { return lang; });
    putPackage("rsrc/setting/0.tw.dat", "packaged tw");
    putPackage("rsrc/setting/0.dat", "packaged ja");
    const auto load = [&] {
        BytesAnswers answers;
        rsrc().loadLocalGameSetting(answers.callback());
        EXPECT_EQ(rsrc().pendingCount(), 0) << "uncounted";
        settle();
        EXPECT_EQ(answers.size(), 1u);
        // A wrong number of answers gives "", which fails the caller's comparison too, where
        // content() would throw on an empty list.
        return answers.size() == 1 ? textOf(answers.content()) : "";
    };
    EXPECT_EQ(load(), "packaged tw");
    // The next load sees this file at once, so a setting is not answered from what an earlier load
    // left in memory.
    putCache("setting/setting_tw.dat.13", "cached tw");
    EXPECT_EQ(load(), "cached tw");
    rsrc().clearGameSettingCache();
    EXPECT_FALSE(isCached("setting/setting_tw.dat.13"));
    EXPECT_EQ(load(), "packaged tw");
    lang = "";
    EXPECT_EQ(load(), "packaged ja");
    EXPECT_EQ(server.totalHits(), 0);
}

TEST_F(ResourceTest, ASettingDownloadIsStoredForItsLanguageAndAFailedOneKeepsTheOldCopy) {
    RsrcManager::setLanguageClassHook([] { return std::string("en"); });
    server.serve("/zubrix_s/static/setting/setting.dat.en.57.13", "setting 57");
    putCache("setting/setting_en.dat.13", "setting 56");
    BytesAnswers missing, found;
    // Number 58 has no script, so the server answers 404. The answer is null and failed, and the
    // stored copy stays as it was.
    rsrc().downloadGameSetting(58, missing.callback());
    settle();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.content(), nullptr);
    EXPECT_TRUE(missing.failed());
    EXPECT_EQ(cached("setting/setting_en.dat.13"), "setting 56");

    rsrc().downloadGameSetting(57, found.callback());
    settle();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(textOf(found.content()), "setting 57");
    EXPECT_FALSE(found.failed());
    // Stored under the local name, which lacks the requested number, so the new setting replaces
    // the old one.
    EXPECT_EQ(cached("setting/setting_en.dat.13"), "setting 57");
    EXPECT_FALSE(isCached("setting/setting.dat.en.57.13")) << "the download itself is not cached";
}

}  // namespace
}  // namespace zubrix
