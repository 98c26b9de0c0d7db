/*
 * Runs the whole asset compiler on a copy of a fixture and checks the packaged and served files,
 * the cache and the errors. The constructor points the options into a temporary folder, and run
 * makes a fresh Compiler from the options as they stand, so a test can change sources or options
 * between runs. What one run leaves for the next lies on disk, in the cache and output folders.
 * The report tells how many items were built, reused and written.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "assetc/AssetError.h"
#include "assetc/Compiler.h"
#include "assetc/TextTable.h"

namespace zubrix::assetc {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The fixture is copied so that a test may break it; errors name its files as "assets/...".
class CompilerTest : public testing::Test {
protected:
    // The output and cache folders are named here but not created, so the first run in each test
    // starts with nothing to reuse.
    CompilerTest() {
        fs::copy(ASSETC_FIXTURE, folder.path() / "assets", fs::copy_options::recursive);
        options.source = folder.path() / "assets";
        options.served = folder.path() / "static";
        options.packageOutput = folder.path() / "out/package";
        options.servedOutput = folder.path() / "out/served";
        options.cache = folder.path() / "cache";
        options.salt = "test";
        options.jobs = 4;
    }

    Compiler::Report run() const { return Compiler(options).run(); }
    // This and exists are tied to the first output folder. They go on reading it after a test
    // points packageOutput elsewhere.
    std::string output(const std::string& path) const { return folder.read("out/package/" + path); }
    bool exists(const std::string& path) const { return fs::exists(folder.path() / "out/package" / path); }

    // Changes the first occurrence only. The text must be there, or a test would run on an
    // unchanged fixture and blame the compiler; the assertion leaves just this helper, and the
    // calling test goes on.
    void replace(const std::string& path, const std::string& from, const std::string& to) const {
        auto text = folder.read("assets/" + path);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        folder.write("assets/" + path, text.replace(at, from.size(), to));
    }

    TempFolder folder;
    Compiler::Options options;
};

TEST_F(CompilerTest, BuildsEveryKindOfSource) {
    // Put into the served tree before the run; it comes out as a PNG at the same path below the
    // served output.
    folder.write("static/l/prize_bear.svg", "<svg width='8' height='8'><circle cx='4' cy='4' r='4'/></svg>");
    const auto report = run();
    EXPECT_GT(report.built, 0);
    EXPECT_EQ(report.reused, 0);

    // A translated atlas is built once a language; its picture sizes may differ.
    for (const char* tree : {"rsrc", "rsrc_en", "rsrc_tw"})
        EXPECT_TRUE(exists(std::string(tree) + "/atlas/ui.png"));
    EXPECT_NE(output("rsrc/atlas/ui.xml").find("name=\"ui@label\" x=\"54\" y=\"26\" width=\"30\""),
              std::string::npos);
    EXPECT_NE(output("rsrc_en/atlas/ui.xml").find("width=\"40\""), std::string::npos);
    EXPECT_TRUE(exists("assets/atlas/icon0.xml"));
    // Elsewhere wording gives a file a language.
    for (const char* name : {"png/banner.png", "png/banner_en.png", "png/banner_tw.png"})
        EXPECT_TRUE(exists("rsrc/" + std::string(name)));
    EXPECT_EQ(output("rsrc/html/help_en.html"), "<p>Help</p>\n");
    EXPECT_EQ(output("rsrc/readme.txt"), "plain\n");
    EXPECT_TRUE(exists("rsrc/sound/se_coin.mp3"));
    // OTTO is the signature that opens an OpenType font with CFF outlines, so this shows a real
    // font file was written.
    EXPECT_EQ(output("embedded/fonts/mplus_b.otf").substr(0, 4), "OTTO");

    // A skeleton is packaged byte for byte beside its atlas.
    EXPECT_EQ(output("rsrc/spine/efx/efx-star.json"),
              folder.read("assets/rsrc/spine/efx-star/skeleton.json"));
    // The first 13 characters are the line that names the atlas picture, line break included.
    EXPECT_EQ(output("rsrc/spine/efx/efx-star.atlas").substr(0, 13), "efx-star.png\n");

    // Parsed, so that key order and spacing do not matter to the checks.
    const auto notice = Json::parse(output("rsrc/json/Notice.json"));
    const auto& children = notice["layout"]["children"];
    EXPECT_EQ(children[0]["params"]["name"], "imgFrame");
    EXPECT_EQ(children[2]["params"]["pivotX"], 6);  // the coin's own size, from the boot atlas
    EXPECT_EQ(children[3]["params"]["y"], 368);
    EXPECT_TRUE(fs::exists(folder.path() / "out/served/l/prize_bear.png"));
}

TEST_F(CompilerTest, RebuildsOnlyWhatChangedAndRemovesWhatIsGone) {
    const auto first = run();
    // Kept so that the later comparison can show the file was left untouched, not rewritten with
    // the same bytes.
    const auto atlasTime = fs::last_write_time(folder.path() / "out/package/rsrc/atlas/ui.png");
    const auto again = run();
    // With nothing changed, everything the first run built is reused, and since the outputs are
    // already in place no file is written.
    EXPECT_EQ(again.built, 0);
    EXPECT_EQ(again.reused, first.built);
    EXPECT_EQ(again.written, 0);

    replace("rsrc/png/banner.svg", "#FFC83D", "#4DD0B1");
    fs::remove(folder.path() / "assets/rsrc/readme.txt");
    const auto changed = run();
    // One source was edited, so one is built, though it yields three files. The removed readme
    // adds to neither count, but its output must go too.
    EXPECT_EQ(changed.built, 1);
    EXPECT_EQ(changed.written, 3);  // the banner in three languages
    EXPECT_FALSE(exists("rsrc/readme.txt"));
    EXPECT_EQ(fs::last_write_time(folder.path() / "out/package/rsrc/atlas/ui.png"), atlasTime);

    // Only a source that names a text key depends on the texts.
    replace("texts/common.json", "\"Sale\"", "\"Deals\"");
    EXPECT_EQ(run().built, 1);

    // Another checkout that shares the cache builds nothing.
    options.packageOutput = folder.path() / "other/package";
    options.servedOutput = folder.path() / "other/served";
    // Only the output folders differ; the sources and the cache are the same, so the files are
    // filled from the cache and must equal those of the first tree.
    EXPECT_EQ(run().built, 0);
    EXPECT_EQ(folder.read("other/package/rsrc/atlas/ui.png"), output("rsrc/atlas/ui.png"));
}

TEST_F(CompilerTest, FailsNamingTheFileAndWritesNothing) {
    // Each case swaps one piece of text in one file of the fixture. The message is only the start
    // of the expected error.
    struct Case {
        const char* path;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"rsrc/json/Notice.json", "icon0@coin", "icon0@gem",
         "assets/rsrc/json/Notice.json: names the missing texture \"icon0@gem\""},
        {"rsrc/json/Row.json", "\"efx-star\"", "\"efx-moon\"",
         "assets/rsrc/json/Row.json: names the missing skeleton"},
        {"rsrc/json/Row.json", "twinkle_loop", "spin",
         "assets/rsrc/json/Row.json: names the animation \"spin\""},
        {"rsrc/json/Notice.json", "%common.ok", "%common.cancel",
         "assets/rsrc/json/Notice.json: names the missing text key \"%common.cancel\""},
        {"rsrc/json/Notice.json", "\"Row\"", "\"Column\"",
         "assets/rsrc/json/Notice.json: inlines the missing layout"},
        {"rsrc/json/Row.json", "\"children\": [", "\"children\": [{\"source\": \"Notice\"}, ",
         "assets/rsrc/json/Notice.json: layouts inline each other in a cycle: Notice > Row > Notice"},
        {"texts/common.json", "\"tw\": \"公告\"", "\"zh\": \"公告\"",
         "assets/texts/common.json: text \"%dialog.title\" lacks \"tw\""},
        {"rsrc/atlas/ui/sheet.svg", "{{30|40|30}}", "{{30|40}}", "assets/rsrc/atlas/ui/sheet.svg: wording"},
        {"rsrc/spine/efx-star/skeleton.json", "\"image\": \"star\"", "\"image\": \"moon\"",
         "assets/rsrc/spine/efx-star/skeleton.json: attachment \"star_dim\" of slot \"body\" names the "
         "missing region"},
        {"rsrc/json/Notice.json", "\"is\": \"dialog\"", "\"is\": \"window\"",
         "assets/rsrc/json/Notice.json: element \"window\": unknown preset"},
        {"rsrc/sound/se_coin.sound", "\"square\"", "\"saw\"", "assets/rsrc/sound/se_coin.sound: instrument"},
        {"package.json", "M PLUS 2", "No Such Face",
         "assets/package.json: font \"mplus_b\": no installed font"},
    };
    // A stray folder beside the trees.
    fs::create_directory(options.source / "rscr");
    // A folder that is not one of the known trees is refused, and the error names the folder
    // itself. It is removed before the copy below is taken, or it would make every case fail with
    // this error.
    try {
        run();
        ADD_FAILURE();
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), "assets/rscr");
    }
    fs::remove(options.source / "rscr");

    const auto pristine = folder.path() / "pristine";
    // Lies outside the source folder, so the compiler does not see it. Each case is restored from
    // it and so contains a single mistake.
    fs::copy(options.source, pristine, fs::copy_options::recursive);
    for (const auto& each : cases) {
        // The folder has to go first, as a copy without an overwrite option fails on files that
        // already exist.
        fs::remove_all(options.source);
        fs::copy(pristine, options.source, fs::copy_options::recursive);
        replace(each.path, each.from, each.to);
        try {
            run();
            ADD_FAILURE() << each.message;
        } catch (const AssetError& error) {
            // Finding the text at position 0 means that the error starts with it, so the file's
            // path has to come first.
            EXPECT_EQ(std::string(error.what()).rfind(each.message, 0), 0U) << error.what();
        }
        // No run in this test succeeds, so an existing folder would mean that a failing run had
        // begun to write its output.
        EXPECT_FALSE(fs::exists(options.packageOutput)) << each.message;
    }
}

TEST_F(CompilerTest, HandsTextsAndSettingsToTheSettingCompiler) {
    folder.write("assets/settings/tuning.json", R"({"speed": 3})");
    Compiler compiler(options);
    // Written after the compiler is made and still handed to the callback, so the served tree is
    // read during the run. Its files are named from the static folder and the settings from the
    // settings folder.
    folder.write("static/rsrc/png/a.png", "A");
    compiler.setSettingCompiler([](const TextTable& texts, const FileSet& settings, const FileSet& served) {
        // The first set goes into the package below rsrc/setting, the second into the served
        // output under its own paths. The first file joins a translated text to the raw settings,
        // which proves that both arrived.
        return Compiler::SettingFiles{
            {{"0.dat", texts.text("%common.ok", Language::TW) + settings.at("tuning.json")}},
            {{"setting/setting.dat.1.13", served.at("rsrc/png/a.png")}}};
    });
    compiler.run();
    EXPECT_EQ(output("rsrc/setting/0.dat"), R"(確定{"speed": 3})");
    EXPECT_EQ(folder.read("out/served/setting/setting.dat.1.13"), "A");
}

}  // namespace
}  // namespace zubrix::assetc
