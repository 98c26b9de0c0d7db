/*
 * Follows textures from the package folder, the download cache or a test server into the
 * collector's caches, and from there to callbacks, task queues, layout builds and the screen. Each
 * source folder gets its own plain colour, so the colour of an answer tells where it came from.
 * Files are put in place first, then requests are made, and settle runs the frames in which the
 * loads answer. A check made without settle proves that the answer came inside the call. The later
 * tests scan whole layouts and lend the resulting table to the mediator.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TextureFixture.h"
#include "engine/AppAssetMediator.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCollector.h"
#include "platform/display/AssetManager.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Display.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"

namespace zubrix {
namespace {

using TC = TextureCollector;

// Adds a mediator over the engine's own asset manager, so a texture or XML put into that manager
// is also found through the mediator.
struct TextureCollectorTest : TextureTest {
    std::shared_ptr<AppAssetMediator> mediator;

    void SetUp() override {
        TextureTest::SetUp();
        mediator = std::make_shared<AppAssetMediator>(refOf(&Engine::assetManager()));
        // Sources named by a layout are looked up beside this file, which is why the tests put
        // their inner layouts into rsrc/json.
        mediator->setFile(Folders::package() + "/rsrc/json/dummy.json");
    }

    // The picture goes straight to the path where downloaded prizes are kept, so a prize load
    // needs no server.
    void putPrize(const std::string& name, std::uint32_t argb = SERVED) {
        putCache(RsrcManager::getZubrixPrizeImageCachePath(name), png(argb));
    }
};

// A name without an at sign and one that begins with it both give the empty string, so an empty
// result means that no atlas is named.
TEST(TextureNames, TheAtlasNameIsTheTextBeforeTheFirstAt) {
    EXPECT_EQ(TC::getAtlasName("tutorial1@bg_game02_waku02"), "tutorial1");
    EXPECT_EQ(TC::getAtlasName("a@b@c"), "a");
    EXPECT_EQ(TC::getAtlasName("sidebar"), "");
    EXPECT_EQ(TC::getAtlasName("@lead"), "");
}

TEST_F(TextureCollectorTest, AnAtlasIsLoadedOnceAndItsRegionsAnswerByTheirWholeNames) {
    putAtlas("rsrc/", "ui", PACKAGED);
    std::vector<Ref<Texture>> answers;
    std::vector<std::string> tags;
    TC::loadTexture("ui@r0", false, [&](Ref<Texture> texture) { answers.push_back(texture); });
    // This form hands the caller's tag back with the texture, so one function can tell the answers
    // to several requests apart.
    TC::loadTexture("ui@r1", false, "row 3", [&](const std::string& tag, Ref<Texture> texture) {
        tags.push_back(tag);
        answers.push_back(texture);
    });
    EXPECT_TRUE(answers.empty()) << "a load answers in a later frame";
    settle();
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[0] && answers[1]);
    EXPECT_EQ(tags, std::vector<std::string>{"row 3"});
    // Regions are separate textures over shared pixels; equal gpu textures show that the second
    // request joined the first one's load.
    EXPECT_EQ(answers[0]->gpu(), answers[1]->gpu()) << "one atlas for both regions";
    EXPECT_EQ(answers[0]->width(), 2);
    EXPECT_EQ(colourOf(answers[1]), PACKAGED);

    // Cached: inside the call. A region that the atlas lacks is null.
    Ref<Texture> again, missing = answers[0];
    TC::loadTexture("ui@r0", false, [&](Ref<Texture> texture) { again = texture; });
    // The variable starts with a real texture, so ending as null proves that the callback ran and
    // was handed null.
    TC::loadTexture("ui@none", false, [&](Ref<Texture> texture) { missing = texture; });
    EXPECT_EQ(again, answers[0]);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(TextureCollectorTest, TranslatedAtlasesComeFromTheLanguageFolderForEveryRequest) {
    // The same atlas stands in three folders in three colours. The plain atlas has an English copy
    // too, which must stay unused because its name is not among the translated ones.
    putAtlas("rsrc/", "uiAtlas0", PACKAGED);
    putAtlas("rsrc_en/", "uiAtlas0", CACHED);
    putAtlas("rsrc_tw/", "uiAtlas0", SERVED);
    putAtlas("rsrc/", "plain", PACKAGED);
    putAtlas("rsrc_en/", "plain", CACHED);
    const struct {
        const char* lang;
        std::uint32_t translated;
    } cases[] = {{"ja", PACKAGED}, {"en", CACHED}, {"zh-TW", SERVED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        VeskGlobal::setLang(c.lang);
        // Cached regions go by name, without the language, so the previous language's picture
        // would answer if the cache were kept.
        TC::clearCache();
        Ref<Texture> loaded;
        std::shared_ptr<const TextureTable> table;
        TC::loadTexture("uiAtlas0@r0", false, [&](Ref<Texture> texture) { loaded = texture; });
        settle();
        EXPECT_EQ(colourOf(loaded), c.translated) << "loadTexture";
        // Cleared again so that the second route has to find the folder by itself instead of
        // taking what loadTexture has just cached.
        TC::clearCache();
        TC::getTextures(std::vector<std::string>{"uiAtlas0@r1", "plain@r0"},
                        [&](auto answer) { table = answer; });
        settle();
        ASSERT_TRUE(table);
        EXPECT_EQ(colourOf(table->textures.at("uiAtlas0@r1")), c.translated) << "the layout scan";
        EXPECT_EQ(colourOf(table->textures.at("plain@r0")), PACKAGED) << "only listed atlases are translated";
    }
}

TEST_F(TextureCollectorTest, OverlappingRequestsForOnePrizeMakeOneTextureAndCountOnce) {
    putPrize("l/p1.jpg");
    std::vector<Ref<Texture>> answers;
    // All three requests are made before any frame runs, so the later two meet a load still under
    // way rather than a cached texture.
    for (int i = 0; i < 3; ++i)
        TC::loadTexture("l/p1.jpg", true, [&](Ref<Texture> texture) { answers.push_back(texture); });
    settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0]);
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(answers[2], answers[0]);
    EXPECT_EQ(TC::prizeTextureCount(), 1u);
    EXPECT_EQ(TC::prizeTextureNames(), std::vector<std::string>{"l/p1.jpg"});
    EXPECT_EQ(TC::cachedTexture("l/p1.jpg"), nullptr) << "prizes have their own cache";
}

TEST_F(TextureCollectorTest, RecentPrizeNamesKeepAHundredAndMoreThanTwoHundredTexturesReleaseTheRest) {
    const auto nameOf = [](int i) { return fmt::format("l/p{}.jpg", i); };
    // Sized in advance because each callback writes to its own index, whatever the order of the
    // answers.
    std::vector<Ref<Texture>> answers(201);
    for (int i = 0; i < 201; ++i) {
        putPrize(nameOf(i));
        // The index is captured by value, since the answer may come after the loop has moved on.
        TC::loadTexture(nameOf(i), true, [&answers, i](Ref<Texture> texture) { answers[i] = texture; });
        if (i == 100) {
            const auto& names = TC::prizeTextureNames();
            // Names are listed when they are asked for, before any texture has arrived, with the
            // newest in front.
            ASSERT_EQ(names.size(), 100u) << "the 101st name cuts the list to 99 and goes in front";
            EXPECT_EQ(names.front(), nameOf(100));
            EXPECT_EQ(names.back(), nameOf(1)) << "the oldest, 0, went";
            TC::loadTexture(nameOf(50), true, [](Ref<Texture>) {});
            // With the newest in front, position k holds name 100 - k, so name 50 sits at position
            // 50. Had the new request moved it, it would be at 0.
            EXPECT_EQ(TC::prizeTextureNames()[50], nameOf(50)) << "a name asked again keeps its place";
        }
    }
    settle();
    // The 201st texture released every prize texture whose name is not among the hundred listed.
    EXPECT_EQ(TC::prizeTextureCount(), 100u);
    // By the last request the list runs from 200 down to 101. The 101 textures numbered 0 to 100
    // are let go and 201 - 101 = 100 stay.
    EXPECT_EQ(TC::cachedPrizeTexture(nameOf(200)), answers[200]);
    EXPECT_EQ(TC::cachedPrizeTexture(nameOf(0)), nullptr);
    ASSERT_TRUE(answers[0]);
    EXPECT_FALSE(answers[0]->isDisposed()) << "a release only lets go of the cache's reference";

    // The names passed are those to keep, not those to drop. The list of recent names is emptied
    // either way.
    TC::clearZubrixPrizeTextureCache(std::vector<std::string>{nameOf(200)});
    EXPECT_EQ(TC::prizeTextureCount(), 1u);
    EXPECT_TRUE(TC::prizeTextureNames().empty());
    // Without a list nothing is kept.
    TC::clearZubrixPrizeTextureCache(std::nullopt);
    EXPECT_EQ(TC::prizeTextureCount(), 0u);
}

TEST_F(TextureCollectorTest, AReleasedTextureOnScreenStaysDrawable) {
    putPackage("rsrc/png/pic.png", png(PACKAGED));
    putPrize("l/shown.jpg", SERVED);
    Ref<Texture> plain, prize;
    TC::loadTexture("pic", false, [&](Ref<Texture> texture) { plain = texture; });
    TC::loadTexture("l/shown.jpg", true, [&](Ref<Texture> texture) { prize = texture; });
    settle();
    ASSERT_TRUE(plain && prize);
    const auto display = Display::create(WINDOW.width, WINDOW.height);
    auto left = make<Image>(plain);
    left->setScale(8);
    auto right = make<Image>(prize);
    right->setScale(8);
    right->setX(32);
    display->stage()->addChild(left);
    display->stage()->addChild(right);
    // The test gives up its own references, so after the two clears the images are what still
    // holds the textures.
    plain = prize = nullptr;

    TC::clearCache();
    TC::clearZubrixPrizeTextureCache(std::nullopt);
    EXPECT_EQ(TC::cachedTexture("pic"), nullptr);
    const Bitmap shot = display->captureStage();
    // Both samples lie 8 pixels inside their image; the right one starts at x 32, hence 40.
    EXPECT_EQ(shot.pixel(8, 8), PACKAGED);
    EXPECT_EQ(shot.pixel(40, 8), SERVED);
    display->dispose();
}

TEST_F(TextureCollectorTest, ATaskOfTheQueueEndsWithItsTexture) {
    putPackage("rsrc/png/pic.png", png(PACKAGED));
    const auto queue = make<TaskQueue>();
    std::vector<double> progress;
    // Starts with a value, so finding none at the end proves that the callback ran and passed on
    // the missing tag.
    std::optional<std::string> tagSeen = "unset";
    Ref<Texture> plain;
    TC::loadTextureForTask(*queue, "pic", false, [&](Ref<Texture> texture) { plain = texture; });
    TC::loadTextureForTask(*queue, "pic", false, std::nullopt,
                           [&](const std::optional<std::string>& tag, Ref<Texture>) { tagSeen = tag; });
    queue->startTask([&](double ratio) { progress.push_back(ratio); });
    settle();
    // Each load is one task of two and counts as done when its texture has answered, which gives
    // 1/2 and then 2/2.
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1}));
    EXPECT_EQ(colourOf(plain), PACKAGED);
    EXPECT_EQ(tagSeen, std::nullopt);
}

// A layout of every kind of reference: one texture twice, two regions of one atlas, a 9-slice, a particle,
// a frame clip, a child for the editor only, a layout of the folder and one that only the server has.
const char* const SMALL_LAYOUT = R"({"layout": {"cls": "display.Sprite", "children": [
    {"cls": "display.Image", "constructorParams": [{"cls": "display.Texture", "params": {"textureName": "pic"}}]},
    {"cls": "display.Image", "constructorParams": [{"cls": "display.Texture", "params": {"textureName": "pic"}}]},
    {"cls": "display.Image", "constructorParams": [{"cls": "display.Texture", "params": {"textureName": "ui@r0"}}]},
    {"cls": "vesk.display.ImageButton", "constructorParams": [
        {"cls": "display.NineSliceTexture", "params": {"textureName": "ui@r1", "scaleRatio": [0.25, 0.25, 0.5, 0.5]}}],
     "params": {"topImage": {"cls": "display.Texture", "params": {"textureName": "top"}}}},
    {"cls": "vesk.display.Particle", "params": {"particleName": "spark", "textureName": "ui@r0"}},
    {"cls": "display.MovieClip", "params": {"textureNames": ["ui@r1"]}},
    {"cls": "display.Sprite", "customParams": {"forEditor": true}, "children": [
        {"cls": "display.Image", "constructorParams": [{"cls": "display.Texture", "params": {"textureName": "never"}}]}]},
    {"cls": "display.Sprite", "customParams": {"source": "inner"}},
    {"cls": "display.Sprite", "customParams": {"source": "remote"}}
]}})";

TEST_F(TextureCollectorTest, TheScanOfALayoutLoadsWhatItNamesOnceEach) {
    putAtlas("rsrc/", "ui", PACKAGED);
    putPackage("rsrc/png/pic.png", png(PACKAGED));
    putPackage("rsrc/png/top.png", png(CACHED));
    putPackage("rsrc/particle/spark.pex", "<particleEmitterConfig/>");
    // The inner layout names itself as a source, so the scan has to notice the repetition or it
    // would never end.
    putPackage("rsrc/json/inner.layout.json",
               R"({"layout": {"cls": "display.Sprite", "children": [
                   {"cls": "display.Image", "constructorParams": [
                       {"cls": "display.Texture", "params": {"textureName": "inner"}}]},
                   {"cls": "display.Sprite", "customParams": {"source": "inner"}}]}})");
    putPackage("rsrc/png/inner.png", png(PACKAGED));
    // The remote layout exists on the server alone, and its picture can be known only after the
    // layout has been fetched.
    server.serve("/res/rsrc/json/remote.json",
                 R"({"layout": {"cls": "display.Image", "constructorParams": [
                     {"cls": "display.Texture", "params": {"textureName": "far"}}]}})");
    server.serve("/res/rsrc/png/far.png", png(SERVED));

    // Constructing the collector already scans the layout; no texture is loaded until
    // preloadTextures.
    const auto collector = make<TC>(std::make_shared<const Json>(Json::parse(SMALL_LAYOUT)), mediator);
    std::vector<std::string> names;
    for (const auto& entry : collector->entries()) names.push_back(entry.name + ":" + entry.cls);
    // Entries follow the order of the tree and keep repeats, so pic stands there twice.
    // Constructor parameters come before the other parameters, and a particle's texture before its
    // PEX. The editor's child is left out, and far is absent because its layout has not been
    // fetched yet.
    EXPECT_EQ(names, (std::vector<std::string>{"pic:display.Texture", "pic:display.Texture",
                                               "ui@r0:display.Texture", "ui@r1:display.NineSliceTexture",
                                               "top:display.Texture", "ui@r0:display.Texture", "spark:PEX",
                                               "ui@r1:display.Texture", "inner:display.Texture"}))
        << "the inner layout is read from the folder at once, and inlining itself ends";
    // The fourth entry is the 9-slice, which must carry its ratios along; the assertion guards the
    // access that follows.
    ASSERT_TRUE(collector->entries()[3].scaleRatio);
    EXPECT_EQ(collector->entries()[3].scaleRatio->size(), 4u);

    std::shared_ptr<const TextureTable> table;
    collector->preloadTextures([&](auto answer) { table = answer; });
    settle();
    ASSERT_TRUE(table);
    std::vector<std::string> loaded;
    for (const auto& [name, texture] : table->textures) loaded.push_back(name);
    // Nine entries shrink to five textures, since pic, ui@r0 and ui@r1 are each named twice and
    // spark is an XML. The fetched layout adds far, which makes six, listed in name order.
    EXPECT_EQ(loaded, (std::vector<std::string>{"far", "inner", "pic", "top", "ui@r0", "ui@r1"}));
    EXPECT_EQ(table->textures.at("ui@r0")->gpu(), table->textures.at("ui@r1")->gpu());
    EXPECT_EQ(colourOf(table->textures.at("far")), SERVED);
    // XMLs are filed with their extension, although the layout says just spark.
    ASSERT_TRUE(table->xmls.contains("spark.pex"));
    EXPECT_EQ(table->xmls.at("spark.pex").name(), "particleEmitterConfig");
    EXPECT_EQ(table->textures.at("pic"), TC::cachedTexture("pic")) << "the table holds the cached textures";
    EXPECT_EQ(server.hits("/res/rsrc/json/remote.json"), 1);
}

TEST_F(TextureCollectorTest, ALoadStillUnderWayWhenTheRunEndsHoldsItsCallerNoLonger) {
    server.serve("/res/rsrc/png/far.png", png(SERVED));
    // After the reset below, the callback's copy is the last owner, so the weak pointer shows the
    // moment at which the pending load lets go of it.
    auto caller = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = caller;
    TC::getTextures(std::vector<std::string>{"far"}, [caller](auto) {});
    caller.reset();
    EXPECT_FALSE(watched.expired()) << "the download holds the caller until it answers";
    // The reset drops the unfinished load together with its callback, without waiting for an
    // answer.
    resetServices();
    EXPECT_TRUE(watched.expired());
}

TEST_F(TextureCollectorTest, WhatIsAtHandAnswersInsideTheCall) {
    // Each item has a different home: one texture and the XML in the asset manager, the other
    // texture in the collector's own cache.
    Engine::assetManager().addTexture("held", Texture::fromBitmap(Bitmap(2, 2, CACHED)));
    Engine::assetManager().addXml("spark", Xml::parse("<particleEmitterConfig/>"));
    TC::putCache("pic", Texture::fromBitmap(Bitmap(2, 2, PACKAGED)));
    const auto layout = std::make_shared<const Json>(Json::parse(R"({"layout": {"cls": "display.Sprite",
        "children": [{"cls": "display.Image", "constructorParams": [
            {"cls": "display.Texture", "params": {"textureName": "held"}}]},
        {"cls": "vesk.display.Particle", "params": {"particleName": "spark", "textureName": "pic"}}]}})"));
    std::shared_ptr<const TextureTable> table;
    make<TC>(layout, mediator)->preloadTextures([&](auto answer) { table = answer; });
    // No frame has run since the request, so a caller must be ready for its callback to run before
    // preloadTextures returns.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->textures.size(), 2u);
    EXPECT_TRUE(table->xmls.contains("spark.pex"));

    // Emptied first, so the earlier table cannot pass for the new answer. A layout that names
    // nothing still answers at once, with an empty table.
    table = nullptr;
    make<TC>(std::make_shared<const Json>(Json::parse(R"({"layout": {"cls": "display.Sprite"}})")), mediator)
        ->preloadTextures([&](auto answer) { table = answer; });
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->textures.empty());
}

TEST_F(TextureCollectorTest, ABuildSeesItsTableFirstAndOnlyWhileItRuns) {
    putPackage("rsrc/png/pic.png", png(PACKAGED));
    // The manager's pic differs in colour from the package's, so the checks below can tell which
    // source answered.
    Engine::assetManager().addTexture("pic", Texture::fromBitmap(Bitmap(2, 2, CACHED)));
    Engine::assetManager().addXml("spark", Xml::parse("<fromManager/>"));
    const auto layout =
        std::make_shared<const Json>(Json::parse(R"({"layout": {"cls": "vesk.display.Particle",
        "params": {"particleName": "other", "textureName": "pic"}}})"));
    putPackage("rsrc/particle/other.pex", "<fromTable/>");
    int builds = 0;
    TC::preloadForBuild(layout, mediator, [&] {
        ++builds;
        // The XML of other was loaded into the table for this build, while spark is in no table
        // and falls through to the asset manager.
        EXPECT_EQ(mediator->getXml("other").name(), "fromTable");
        EXPECT_EQ(mediator->getXml("spark").name(), "fromManager");
        ASSERT_TRUE(mediator->textureCache());
    });
    settle();
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(mediator->textureCache()) << "the table goes with the build";
    // Nothing but the table knew this XML, so the mediator loses it when the build ends.
    EXPECT_FALSE(mediator->getXml("other"));

    const auto own = std::make_shared<TextureTable>();
    // Here the table is set by hand, outside a build, and stays until it is cleared; the manager's
    // texture then shows through again.
    own->textures["pic"] = Texture::fromBitmap(Bitmap(2, 2, SERVED));
    mediator->setTextureCache(own);
    EXPECT_EQ(colourOf(mediator->getTexture("pic")), SERVED) << "the table comes before the asset manager";
    mediator->clearTextureCache();
    EXPECT_EQ(colourOf(mediator->getTexture("pic")), CACHED);

    // Without a layout folder the scan fails; the build then runs at once and reports the fault itself.
    mediator->setFile(std::nullopt);
    TC::preloadForBuild(std::make_shared<const Json>(Json::parse(
                            R"({"layout": {"cls": "display.Sprite", "customParams": {"source": "x"}}})")),
                        mediator, [&] { ++builds; });
    // The count went from 1 to 2 without a frame, so a failed scan does not keep the build from
    // running.
    EXPECT_EQ(builds, 2);
}

TEST_F(TextureCollectorTest, TheLoadersParticlesAndBitmapFontsTakeTheirPicturesFromTheTextureCaches) {
    // The particle's configuration names its picture, and the loader hands out both in one answer.
    putPackage("rsrc/particle/spark.pex", R"(<emitter><texture name="spark.png"/></emitter>)");
    putPackage("rsrc/png/spark.png", png(PACKAGED));
    putPackage("rsrc/png/digits.xml", R"(<font><info face="digits" size="8"/><common lineHeight="8" base="7"/>
        <chars><char id="48" x="0" y="0" width="2" height="2" xoffset="0" yoffset="0" xadvance="3"/></chars>
        </font>)");
    putPackage("rsrc/png/digits.png", png(PACKAGED));
    // The picture is good but the XML breaks off, so the fault has to be caught while the
    // description is parsed.
    putPackage("rsrc/png/broken.xml", "<font");
    putPackage("rsrc/png/broken.png", png(PACKAGED));
    auto& loader = RsrcManager::getInstance();

    std::vector<std::pair<std::optional<std::string>, Ref<Texture>>> particles;
    // Nothing is written for ghost.pex, yet it must answer as well: two answers are expected
    // below.
    for (const char* name : {"spark.pex", "ghost.pex"}) {
        loader.loadParticle(name, [&](std::optional<std::string> config, Ref<Texture> texture) {
            particles.emplace_back(std::move(config), std::move(texture));
        });
    }
    std::vector<Ref<BitmapFont>> fonts;
    for (const char* path : {"digits.xml", "broken.xml", "ghost.xml"})
        loader.loadBitmapFont(path, [&](Ref<BitmapFont> font) { fonts.push_back(std::move(font)); });
    settle();

    ASSERT_EQ(particles.size(), 2u);
    // The good answer is found by its configuration, because the order in which the two loads end
    // is not fixed.
    const auto spark = std::find_if(particles.begin(), particles.end(),
                                    [](const auto& answer) { return answer.first.has_value(); });
    ASSERT_NE(spark, particles.end());
    EXPECT_NE(spark->first->find("spark.png"), std::string::npos);
    EXPECT_EQ(colourOf(spark->second), PACKAGED);
    // The picture is the cache's: asked for by name, it answers inside the call with the same texture.
    Ref<Texture> cached;
    TC::loadTexture("spark", false, [&](Ref<Texture> texture) { cached = texture; });
    EXPECT_EQ(cached, spark->second);

    // Every path answers once, with null for a font that cannot be made, so a caller waiting for
    // all three is never left hanging.
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), nullptr), 2) << "a broken and a missing font";
    // Failed loads count as finished too; otherwise the two bad fonts would keep the loader busy
    // for good.
    EXPECT_TRUE(RsrcManager::getInstance().isLoaded());
}

}  // namespace
}  // namespace zubrix
