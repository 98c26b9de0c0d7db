/*
 * Tries layouts against a small catalog: those whose references exist must pass, and those that
 * name something missing must raise an AssetError with an exact message. Small builders make the
 * JSON of single elements and layout() hangs one under a root, so a case reads as one nested call.
 * check() takes the layouts one by one, and finish() comes last, because a cycle of inlined
 * layouts shows only once the layouts in it have been seen.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/Catalog.h"
#include "assetc/LayoutChecker.h"
#include "assetc/TextTable.h"

namespace zubrix::assetc {
namespace {

using Json = nlohmann::json;

Json layout(const Json& child) {
    return {{"layout", {{"cls", "display.Sprite"}, {"params", {{"name", "root"}}}, {"children", {child}}}}};
}

// The texture sits in a one-element array, as an argument of the image's constructor.
// AcceptsWhatExists takes it out again with [0] to use it as a button's topImage.
Json image(const std::string& texture) {
    return {{"cls", "display.Image"},
            {"constructorParams", {{{"cls", "display.Texture"}, {"params", {{"textureName", texture}}}}}}};
}

Json spine(const std::string& skeleton, const std::string& state) {
    return {{"cls", "vesk.display.SpineModel"}, {"params", {{"resourceName", skeleton}, {"state", state}}}};
}

Json text(const std::string& key) {
    return {{"cls", "vesk.text.ColorTextField"}, {"params", {{"text", key}}}};
}

Json inlining(const std::string& name) {
    return {{"cls", "display.Sprite"}, {"customParams", {{"source", name}}}};
}

class LayoutCheckerTest : public testing::Test {
protected:
    // The catalog gets a pointer to the text table, so both live side by side in the fixture. A
    // texture is known by its name alone here; its size and grids stay at their defaults.
    LayoutCheckerTest() {
        texts.read("texts/common.json", R"({"%common.ok": {"ja": "OK", "en": "OK", "tw": "OK"}})");
        catalog.texts = &texts;
        catalog.textures["ui@frame"] = {};
        catalog.textures["sidebar"] = {};
        catalog.files.insert("test/dummy.png");
        catalog.skeletons["efx-star"] = {"twinkle_loop"};
        catalog.layouts = {"Row", "A", "B", "C"};
    }

    TextTable texts;
    Catalog catalog;
};

TEST_F(LayoutCheckerTest, AcceptsWhatExists) {
    LayoutChecker checker(catalog);
    // Joins the kinds of reference in one element: a texture inside params, a text key, an image
    // that is found among the files rather than the textures, an animation, and an inlined layout.
    Json button = {
        {"cls", "vesk.display.ImageButton"},
        {"params", {{"topImage", image("sidebar")["constructorParams"][0]}, {"label", "%common.ok"}}},
        {"children", {image("test/dummy.png"), spine("efx-star", "twinkle_loop"), inlining("Row")}}};
    EXPECT_NO_THROW(checker.check("json/Top.json", "Top", layout(button)));
    // What only the editor shows is never built, so it is not checked.
    Json hidden = image("ui@gone");
    hidden["customParams"] = {{"forEditor", true}};
    EXPECT_NO_THROW(checker.check("json/Top.json", "Top", layout(hidden)));
    // A lone "%" passes although the table has no such key, so it does not count as a reference to
    // a text.
    EXPECT_NO_THROW(checker.check("json/Top.json", "Top", layout(text("%"))));
    // "Row" was inlined above but never given to check(); being listed in the catalog's layouts is
    // enough for finish() to accept it.
    EXPECT_NO_THROW(checker.finish());
}

TEST_F(LayoutCheckerTest, NamesTheFileAndWhatIsMissing) {
    const std::pair<Json, const char*> broken[] = {
        {image("ui@gone"), "names the missing texture \"ui@gone\""},
        {image("nothing"), "names the missing texture \"nothing\""},
        {image("l/prize.png"), "names the missing texture \"l/prize.png\""},
        {spine("efx-moon", ""), "names the missing skeleton \"efx-moon\""},
        {spine("efx-star", "spin"), "names the animation \"spin\", which skeleton \"efx-star\" lacks"},
        {text("%common.cancel"), "names the missing text key \"%common.cancel\""},
        {inlining("Column"), "inlines the missing layout \"Column\""},
    };
    for (const auto& [element, message] : broken) {
        try {
            // A new checker for each case keeps one broken layout from affecting the next.
            LayoutChecker(catalog).check("json/Top.json", "Top", layout(element));
            ADD_FAILURE() << message;
        } catch (const AssetError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("json/Top.json: ") + message);
        }
    }
}

TEST_F(LayoutCheckerTest, FindsACycleOfInlinedLayouts) {
    LayoutChecker checker(catalog);
    checker.check("json/A.json", "A", layout(inlining("B")));
    checker.check("json/B.json", "B", layout(inlining("C")));
    checker.check("json/C.json", "C", layout(inlining("A")));
    // Row inlines nothing and stands outside the cycle, so the message must leave it out.
    checker.check("json/Row.json", "Row", layout(image("ui@frame")));
    try {
        checker.finish();
        ADD_FAILURE();
    } catch (const AssetError& error) {
        // The path begins at A, the first layout checked, and repeats it at the end to show where
        // the cycle closes. The file named is that of the same layout.
        EXPECT_EQ(std::string(error.what()),
                  "json/A.json: layouts inline each other in a cycle: A > B > C > A");
    }
}

}  // namespace
}  // namespace zubrix::assetc
