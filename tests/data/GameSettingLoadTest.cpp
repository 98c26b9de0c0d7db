/*
 * Checks how a setting file gets from the package, the cache or a download into the installed
 * state, and which language is settled on the way. The loading tests place encoded files where the
 * loader looks, start a setup with done() as its callback, and call settle() before reading the
 * answers and the installed version.
 */
#include "data/GameSetting.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/def/GameDef.h"
#include "engine/ResourceFixture.h"
#include "platform/runtime/Device.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

// The version goes into the close text as well, so one number tells which file is installed and
// which file the texts come from: settingFile(2) yields "Close 2".
std::string settingFile(std::int32_t version) {
    auto file = std::make_shared<GameDef>();
    file->version = version;
    file->dict = std::make_shared<DictDef>();
    file->dict->uitext["common.close"] = "Close " + std::to_string(version);
    Bytes bytes;
    CompatibleDataIO::write(bytes, WireValue(file), -1, WireSide::Server);
    return std::string(asText(bytes));
}

struct GameSettingLoadTest : ResourceTest {
    std::vector<bool> answers;

    void SetUp() override {
        ResourceTest::SetUp();
        // The lambda reads the language when it is called, not when it is registered, so the class
        // it returns follows later setup() calls.
        RsrcManager::setLanguageClassHook([] { return GameSetting::languageClass(GameSetting::language()); });
    }

    GameSetting::Done done() {
        return [this](bool installed) { answers.push_back(installed); };
    }
    // The -1 for "nothing installed" can't be mistaken for a file, since the versions used here
    // are all positive.
    static std::int32_t installedVersion() { return GameSetting::def() ? GameSetting::def()->version : -1; }
};

TEST_F(GameSettingLoadTest, SetUpPrefersTheCachedCopyAndFallsBackFromABrokenOne) {
    putPackage("rsrc/setting/0.dat", settingFile(1));
    putPackage("rsrc/setting/0.en.dat", settingFile(2));
    GameSetting::setup(done(), "ja");
    settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(installedVersion(), 1);
    EXPECT_EQ(GameSetting::getUIText("common.close"), "Close 1");
    EXPECT_EQ(VeskGlobal::lang(), "ja");
    EXPECT_EQ(VeskGlobal::getUIText("common.close"), "Close 1");

    // The package still holds version 2 for this language, so a 3 can only come from the cached
    // copy.
    putCache("setting/setting_en.dat.13", settingFile(3));
    GameSetting::setup(done(), "en");
    settle();
    EXPECT_EQ(installedVersion(), 3);

    // "fr" reads the same "en" files. The unreadable cached copy is deleted, the package's version
    // 2 takes its place, and the callback still answers true.
    putCache("setting/setting_en.dat.13", "not a setting file");
    GameSetting::setup(done(), "fr");
    settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(installedVersion(), 2);
    EXPECT_FALSE(isCached("setting/setting_en.dat.13"));
}

TEST_F(GameSettingLoadTest, ADownloadInstallsOnlyWhatDecodes) {
    putPackage("rsrc/setting/0.dat", settingFile(1));
    GameSetting::setup(done(), "ja");
    settle();

    server.serve("/zubrix_s/static/setting/setting.dat.2.13", settingFile(2));
    GameSetting::setupForVersion(2, done());
    settle();
    EXPECT_EQ(installedVersion(), 2);
    // The layouts' texts follow the new file, whoever asked for it.
    EXPECT_EQ(VeskGlobal::getUIText("common.close"), "Close 2");
    EXPECT_EQ(cached("setting/setting.dat.13"), settingFile(2));

    // Version 3 fails with status 500, while version 4 arrives but can't be decoded. Both answer
    // false and leave version 2 and its texts in place.
    server.serve("/zubrix_s/static/setting/setting.dat.3.13", {{500, ""}});
    server.serve("/zubrix_s/static/setting/setting.dat.4.13", "broken");
    GameSetting::setupForVersion(3, done());
    GameSetting::setupForVersion(4, done());
    settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(installedVersion(), 2);
    EXPECT_EQ(VeskGlobal::getUIText("common.close"), "Close 2");
}

TEST_F(GameSettingLoadTest, TheLanguageComesFromTheDeviceAndItsPreferences) {
    const struct {
        const char* device;
        std::vector<std::string> preferred;
        const char *language, *languageClass;
        bool systemFont;
    } cases[] = {
        {"ja", {}, "ja", "", true},
        {"zh-TW", {}, "zh-TW", "tw", true},
        {"zh-HK", {}, "zh-HK", "tw", false},
        {"xu", {"en-US"}, "en-US", "en", false},
        {"xv", {"ja-JP"}, "ja-JP", "en", false},
        {"ko", {"ja"}, "ko", "en", true},
    };
    // Without a language argument, setup() turns to the device facts. "ko" is kept although "ja"
    // is preferred, whereas "xu" gives way to "en-US". The results are expected before settle(),
    // so they must not depend on the load having finished.
    for (const auto& c : cases) {
        Device::facts().language = c.device;
        Device::facts().languages = c.preferred;
        GameSetting::setup(nullptr);
        EXPECT_EQ(GameSetting::language(), c.language) << c.device;
        EXPECT_EQ(RsrcManager::languageClass(), c.languageClass) << c.device;
        EXPECT_EQ(GameSetting::needsSystemFont(), c.systemFont) << c.device;
    }
    settle();
}

}  // namespace
}  // namespace zubrix
