/*
 * Checks where layouts, layout data and texture options are found. The mediator looks in the asset
 * manager and in the package folder, and the loader reads an options file that gives pictures
 * their scale. The cases write their files into the package folder first, then ask for them by
 * name or enqueue them.
 */
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TextureFixture.h"
#include "engine/AppAssetMediator.h"
#include "engine/AssetLoaderWithOptions.h"
#include "platform/display/AssetManager.h"

namespace zubrix {
namespace {

struct AssetMediatorTest : TextureTest {
    Ref<AssetManager> assets = make<AssetManager>();
    AppAssetMediator mediator{assets};
};

TEST_F(AssetMediatorTest, ExternalLayoutsAreTheFirstFileOfTheLayoutFolderByTheirNameBeforeAnyPoint) {
    EXPECT_THROW(mediator.getExternalData("rouletteSlot"), std::runtime_error) << "no layout folder";
    mediator.setFile(Folders::package() + "/rsrc/json/dummy.json");
    // The second name in the alphabet is written first, so the expected answer shows that names
    // decide and not the order of writing.
    putPackage("rsrc/json/rouletteSlot.b.json", "second");
    putPackage("rsrc/json/rouletteSlot.a.json", "first");
    putPackage("rsrc/json/rouletteSlotWide.json", "other");
    EXPECT_EQ(mediator.getExternalData("rouletteSlot"), "first");
    // The name must equal the whole part before the first point: a mere beginning such as this
    // finds nothing, and neither does a path.
    EXPECT_EQ(mediator.getExternalData("roulette"), std::nullopt);
    EXPECT_EQ(mediator.getExternalData("../json/rouletteSlot"), std::nullopt);
}

TEST_F(AssetMediatorTest, LayoutDataComesFromTheAssetManagerAtOnceElseFromTheLoader) {
    assets->addObject("held", Json::parse(R"({"layout": 1})"));
    putPackage("rsrc/json/packaged.json", R"({"layout": 2})");
    std::map<std::string, std::shared_ptr<const Json>> answers;
    for (const char* name : {"held", "packaged", "missing"}) {
        mediator.getLayoutData(
            name, [&answers, name](std::shared_ptr<const Json> layout) { answers[name] = layout; });
        // This tests the first turn alone: \"held\" must have filled the map by now, and the map
        // stays filled for the other names.
        if (answers.empty()) ADD_FAILURE() << "the asset manager's object comes inside the call";
    }
    settle();
    // The size is checked before the lookups below, since operator[] would add an absent name; a
    // missing layout must still be answered, with null.
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_TRUE(answers["held"] && answers["packaged"]);
    EXPECT_EQ((*answers["held"])["layout"], 1);
    EXPECT_EQ((*answers["packaged"])["layout"], 2);
    EXPECT_EQ(answers["missing"], nullptr);
}

TEST_F(AssetMediatorTest, TextureOptionsComeFromTheFirstMatchingPatternElseTheDefault) {
    const auto workspace = Folders::package();
    const auto optionsFor = [&](const std::string& file, const std::string& url) -> std::optional<double> {
        // The file is written before the loader is made, and each call makes a new loader, so no
        // options carry over from the call before.
        putPackage(AssetLoaderWithOptions::OPTIONS_FILE, file);
        const auto options = AssetLoaderWithOptions(assets, workspace).getTextureOptions(url);
        return options ? std::optional(options->scale) : std::nullopt;
    };
    EXPECT_EQ(optionsFor("{}", "assets/a.png"), std::nullopt);
    EXPECT_EQ(optionsFor("not json", "assets/a.png"), std::nullopt);
    EXPECT_EQ(optionsFor(R"({"default_option": {"scale": 2}})", "assets/a.png"), 2);
    // The address contains \"half/\", so that entry wins over the default, although the default
    // stands first in the file.
    EXPECT_EQ(optionsFor(R"({"default_option": {"scale": 2}, "half/": {"scale": 0.5}})", "x/half/a.png"),
              0.5);
    // An unclosed bracket is no valid regular expression; the entry is passed over and the default
    // still applies.
    EXPECT_EQ(optionsFor(R"({"(": {"scale": 3}, "default_option": {"scale": 2}})", "(a.png"), 2)
        << "a key that is no pattern matches nothing";
    Files::remove(workspace + "/" + AssetLoaderWithOptions::OPTIONS_FILE);
    EXPECT_EQ(AssetLoaderWithOptions(assets, workspace).getTextureOptions("a.png"), std::nullopt);
}

TEST_F(AssetMediatorTest, EnqueuedPicturesTakeTheScaleOfTheirOptions) {
    putPackage(AssetLoaderWithOptions::OPTIONS_FILE, R"({"hd/": {"scale": 2}})");
    putPackage("pictures/hd/big.png", png(PACKAGED));
    putPackage("pictures/plain.png", png(CACHED));
    AssetLoaderWithOptions loader(assets, Folders::package());
    loader.enqueue({Folders::package() + "/pictures"});
    // The picture with options is loaded within enqueue itself, under its file name without the
    // extension.
    ASSERT_TRUE(assets->texture("big"));
    EXPECT_EQ(assets->texture("big")->scale(), 2);
    EXPECT_EQ(assets->numQueued(), 1u) << "the picture without options waits in the queue";
}

}  // namespace
}  // namespace zubrix
