/*
 * Loads a folder of small files through AssetManager and checks what comes out, how the work is
 * spread over frames and how it ends. Files are queued first, loadQueue() then starts the load,
 * and each FrameLoop::step() carries it further, so nothing arrives until the test steps. Progress
 * goes to a callback as a ratio that ends at 1. Errors go to a reporter that collects them, which
 * lets a test see that one bad file fails alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Guard.h"
#include "platform/display/AssetManager.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix {
namespace {

struct AssetManagerTest : OffscreenWindowTest {
    // The folder is named after the running test, so tests do not touch each other's files.
    std::string folder =
        testing::TempDir() + "assets-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> errors;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        addErrorReporter([this](const std::exception& error) { errors.push_back(error.what()); });
        // Clears what an earlier run that was cut short may have left.
        Files::remove(folder);
        const Bytes png = Bitmap(8, 8, 0xFFFFFFFF).encodePng();
        Files::write(folder + "/png/sheet.png", png);
        Files::write(folder + "/png/glyphs.png", png);
        Files::write(folder + "/png/logo.png", png);
        Files::write(folder + "/atlas/sheet.xml", toBytes(R"(<TextureAtlas imagePath="sheet.png">
            <SubTexture name="icon_b" x="4" y="0" width="4" height="4"/>
            <SubTexture name="icon_a" x="0" y="0" width="4" height="4"/></TextureAtlas>)"));
        Files::write(folder + "/font/digits.fnt", toBytes(R"(<font><info face="digits" size="8"/>
            <common lineHeight="8" base="7"/><pages><page id="0" file="glyphs.png"/></pages>
            <chars><char id="48" x="0" y="0" width="4" height="8" xoffset="0" yoffset="0" xadvance="5"/></chars>
            </font>)"));
        // The first three bytes are a UTF-8 byte order mark, which the loader has to skip for the
        // JSON to parse.
        Files::write(folder + "/tween_template.json", toBytes("\xEF\xBB\xBF{\"FADEIN\": {\"time\": 0.3}}"));
        Files::write(folder + "/emitter.pex", toBytes("<particleEmitterConfig/>"));
        Files::write(folder + "/sound/se_002.mp3", toBytes("not really sound"));
        // The one file here that cannot load; it accounts for the single error the tests expect.
        Files::write(folder + "/png/broken.png", toBytes("not a picture"));
    }
    void TearDown() override {
        Files::remove(folder);
        OffscreenWindowTest::TearDown();
    }
};

TEST_F(AssetManagerTest, AQueueLoadsAndEndsAtOneOnceAlsoWhenAFileFails) {
    const auto assets = make<AssetManager>();
    assets->enqueue(folder);
    assets->enqueueData("embedded.json", toBytes(R"({"a": 1})"));
    std::vector<double> progress;
    assets->loadQueue([&](double ratio) { progress.push_back(ratio); });
    // loadQueue() only starts the work: the callback does not run before the first frame step.
    EXPECT_TRUE(progress.empty());
    // A second load is refused while one is running.
    EXPECT_THROW(assets->loadQueue({}), std::logic_error);
    for (int frame = 0; frame < 20; ++frame) FrameLoop::step();

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1);
    // The value 1 marks the end of the load, so it must come exactly once, even though a file
    // failed.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(assets->isLoading());

    EXPECT_NE(assets->texture("logo"), nullptr);
    EXPECT_EQ(assets->texture("broken"), nullptr);
    // An atlas takes over its picture; its regions are found by name and by prefix, in name order.
    EXPECT_EQ(assets->texture("sheet"), nullptr);
    ASSERT_NE(assets->atlas("sheet"), nullptr);
    // The atlas lists icon_b before icon_a, so this order comes from sorting and not from the
    // file.
    EXPECT_EQ(assets->textures("icon_"), (std::vector{assets->texture("icon_a"), assets->texture("icon_b")}));
    const auto font = FontRegistry::find("digits");
    ASSERT_NE(font, nullptr);
    // Character 48 in the font file is the digit 0.
    EXPECT_NE(as<BitmapFont>(font)->glyph(U'0'), nullptr);
    EXPECT_EQ((*assets->object("tween_template"))["FADEIN"]["time"], 0.3);
    EXPECT_EQ((*assets->object("embedded"))["a"], 1);
    EXPECT_EQ(assets->xml("emitter")->name(), "particleEmitterConfig");
    // The sound is kept as raw bytes under its name without the extension, so its content need not
    // be real audio.
    EXPECT_EQ(asText(*assets->byteArray("se_002")), "not really sound");

    // Letting go of a texture does not dispose it unless asked.
    const auto logo = assets->texture("logo");
    assets->removeTexture("logo");
    EXPECT_FALSE(logo->isDisposed());
    // The name loses the path, the query and only the last extension, which keeps the dot in
    // "c.d".
    EXPECT_EQ(AssetManager::nameOf("https://host/a/b/c.d.png?v=2"), "c.d");
}

// Files of this many bytes: two fill a frame's share of the load.
constexpr std::size_t LARGE = std::size_t{200} * 1024;

// Small files load together; a frame stops once it has read a quarter of a megabyte.
TEST_F(AssetManagerTest, AFrameLoadsFilesUntilAQuarterMegabyteIsRead) {
    const auto assets = make<AssetManager>();
    for (const auto* name : {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin"})
        assets->enqueueData(name, Bytes(LARGE, 1));
    assets->enqueue(folder);
    std::vector<double> progress;
    assets->loadQueue([&](double ratio) { progress.push_back(ratio); });

    // Counts the large files that have arrived so far; the small ones from the folder are left
    // out.
    const auto loaded = [&] {
        int count = 0;
        for (const auto* name : {"a", "b", "c", "d", "e"}) count += assets->byteArray(name) != nullptr;
        return count;
    };
    std::vector<int> perFrame;
    // Runs until the load ends by itself, and notes after each frame how many large files are
    // there.
    while (assets->isLoading()) {
        FrameLoop::step();
        perFrame.push_back(loaded());
    }
    // One file of 200 KB is still below the 256 KB share, so a second is read, and 400 KB ends the
    // frame. The fifth file leaves room for the small ones in the third frame.
    EXPECT_EQ(perFrame, (std::vector{2, 4, 5})) << "the last frame also loads every small file";
    EXPECT_NE(assets->texture("logo"), nullptr);
    EXPECT_EQ(progress.back(), 1);
}

// Pictures decode ahead of their turn, several at once, and each still lands under its own name.
TEST_F(AssetManagerTest, PicturesDecodedAheadLandUnderTheirOwnNames) {
    const auto assets = make<AssetManager>();
    constexpr int PICTURES = 9;
    // Each picture is as wide as its number, so a result stored under the wrong name shows in its
    // width: "p3" must be 3 wide.
    for (int side = 1; side <= PICTURES; ++side)
        assets->enqueueData("p" + std::to_string(side) + ".png", Bitmap(side, 1, 0xFF0000FF).encodePng());
    // Only this file is queued from the folder, so the single error below must be its own.
    assets->enqueue(folder + "/png/broken.png");
    assets->loadQueue({});
    while (assets->isLoading()) FrameLoop::step();
    for (int side = 1; side <= PICTURES; ++side) {
        const auto picture = assets->texture("p" + std::to_string(side));
        ASSERT_NE(picture, nullptr) << side;
        EXPECT_EQ(picture->width(), side);
    }
    EXPECT_EQ(errors.size(), 1u) << "a damaged picture decoded ahead fails in its own load";
}

TEST_F(AssetManagerTest, DisposingTheManagerEndsItsLoadAtOnce) {
    const auto assets = make<AssetManager>();
    for (const auto* name : {"a.bin", "b.bin", "c.bin"}) assets->enqueueData(name, Bytes(LARGE, 1));
    assets->enqueue(folder);
    std::vector<double> progress;
    assets->loadQueue([&](double ratio) { progress.push_back(ratio); });
    // One frame reads two of the three large files, so the load is still under way when the
    // manager is disposed.
    FrameLoop::step();
    assets->dispose();
    for (int frame = 0; frame < 20; ++frame) FrameLoop::step();
    // There are two reports in all, the last of them 1, and the twenty frames after the disposal
    // add no more.
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress.back(), 1);
    // An ended load must leave no work waiting in the frame loop, where it would run after the
    // manager is disposed.
    EXPECT_FALSE(FrameLoop::hasPosted());
}

}  // namespace
}  // namespace zubrix
