/*
 * Expands short layout sources into the full JSON form and compares the result with exact values.
 * The fixture supplies presets and textures; expand() parses a source, runs a new LayoutExpander
 * over both and returns the output. The tests go from presets, arguments and arithmetic, through
 * the precedence of places and sizes and what is taken from a picture, to the faults. Faults must
 * come out as an AssetError that carries the file name given to expand().
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/Catalog.h"
#include "assetc/LayoutExpander.h"
#include "assetc/Presets.h"

namespace zubrix::assetc {
namespace {

using Json = nlohmann::json;

class LayoutExpanderTest : public testing::Test {
protected:
    LayoutExpanderTest() {
        // A preset builds on another through "is", so text.title gets its font and colour from
        // text.body and replaces the size. The "args" of panel are its arguments with their
        // defaults; "$title" inserts one, and a text that begins with "=" is arithmetic, in which
        // w and h are the size of the enclosing element.
        presets.read("presets.json", R"({
          "palette": {"cocoa": "#6C2813"},
          // Comments are allowed.
          "presets": {
            "text.body": {"is": "text", "font": "mplus", "fontSize": 24, "color": "cocoa"},
            "text.title": {"is": "text.body", "fontSize": 32},
            "panel": {"args": {"title": "", "inset": 16}, "children": [
              {"is": "image", "name": "imgFrame", "texture": "ui@frame", "box": [0, 0, "=w", "=h"]},
              {"is": "text.title", "name": "txtTitle", "if": "$title", "text": "$title",
               "box": ["=inset", "=inset", "=w-2*inset", 40]}
            ]},
            "button.plain": {"is": "button", "at": [5, 6], "size": [200, 80], "children": [
              {"is": "text.body", "name": "txtLabel", "box": [20, 0, "=w-40", "=h"]}
            ]},
            "button.boxed": {"is": "button.plain", "box": [1, 2, 120, 40]}
          }})");
        // The two numbers are the picture's width and height; the first box becomes its scale9Grid
        // and the second its tileGrid. The coin has neither, which leaves its size as the one
        // thing to take from it.
        catalog.textures["ui@frame"] = {48, 48, Box{16, 16, 16, 16}, std::nullopt};
        catalog.textures["ui@coin"] = {30, 20, std::nullopt, std::nullopt};
        catalog.textures["tile"] = {8, 8, std::nullopt, Box{0, 0, 8, 8}};
    }

    using Box = std::array<double, 4>;

    // The last two arguments of parse() keep exceptions on and allow comments in the source. The
    // expander is made anew at each call, so a test may read other presets first and still have
    // them used.
    Json expand(const char* source) const {
        return LayoutExpander(presets, catalog)
            .expand("json/Test.json", Json::parse(source, nullptr, true, true));
    }

    Presets presets;
    Catalog catalog;
};

TEST_F(LayoutExpanderTest, ExpandsPresetsArgumentsAndArithmetic) {
    const auto out =
        expand(R"({"is": "panel", "size": [400, 300], "title": "%news", "inset": 20, "children": [
        {"is": "text.body", "name": "txtBody", "box": [0, "=h/2", "=w", 100], "align": "left", "valign": "top"}
    ]})");
    EXPECT_EQ(out["version"], "2.0");
    const auto& root = out["layout"];
    EXPECT_EQ(root["cls"], "display.Sprite");
    EXPECT_EQ(root["params"], (Json{{"name", "root"}}));  // a sprite is not resized
    // The preset's two children come first, then the one that the element adds itself.
    ASSERT_EQ(root["children"].size(), 3U);

    const auto& frame = root["children"][0];
    EXPECT_EQ(frame["cls"], "display.Image");
    EXPECT_EQ(frame["constructorParams"][0],
              (Json{{"cls", "display.Texture"}, {"params", {{"textureName", "ui@frame"}}}}));
    EXPECT_EQ(frame["params"]["width"], 400);
    EXPECT_EQ(frame["params"]["height"], 300);
    EXPECT_EQ(
        frame["params"]["scale9Grid"],
        (Json{{"cls", "geom.Rectangle"}, {"params", {{"x", 16}, {"y", 16}, {"width", 16}, {"height", 16}}}}));

    const auto& title = root["children"][1]["params"];
    EXPECT_EQ(title["text"], "%news");
    // The argument given on the element, 20, replaces the preset's default of 16. The title's
    // width follows from it: 400 - 2*20 = 360.
    EXPECT_EQ(title["x"], 20);
    EXPECT_EQ(title["width"], 360);
    EXPECT_EQ(title["basefont"], "mplus");
    // One value from each source: the font comes from text.body, the size 32 from text.title in
    // place of the inherited 24, and the colour name is looked up in the palette.
    EXPECT_EQ(title["format"]["params"], (Json{{"font", "mplus"}, {"size", 32}, {"color", 0x6C2813}}));

    const auto& body = root["children"][2]["params"];
    // The element's own children can use arithmetic too: "=h/2" is 300/2 = 150.
    EXPECT_EQ(body["y"], 150);
    EXPECT_EQ(body["format"]["params"]["horizontalAlign"], "left");
    EXPECT_EQ(body["format"]["params"]["verticalAlign"], "top");
    EXPECT_FALSE(body.contains("inset"));
}

TEST_F(LayoutExpanderTest, LeavesOutAChildWhoseConditionIsEmpty) {
    // No title is given, so its default, the empty text, makes the "if" of txtTitle fail and the
    // frame alone is left.
    const auto out = expand(R"({"is": "panel", "size": [400, 300]})");
    ASSERT_EQ(out["layout"]["children"].size(), 1U);
    EXPECT_EQ(out["layout"]["children"][0]["params"]["name"], "imgFrame");
}

TEST_F(LayoutExpanderTest, TheElementsPlaceAndSizeWinOverItsPresets) {
    struct Case {
        const char* source;
        Box box;    // the element's x, y, width and height
        Box label;  // its preset child's, which measures itself by the element
    };
    // The label's box is [20, 0, "=w-40", "=h"], so it shows which size won: a button 300 wide
    // gives 260, the preset's 200 gives 160. The boxed cases check that a "box" replaces the
    // inherited "at" and "size", and that a later "size" changes just that half of it: [1, 2, 120,
    // 40] with size [300, 60] becomes 1, 2, 300, 60.
    const Case cases[] = {
        {R"({"is": "button.plain", "box": [10, 20, 300, 60]})", {10, 20, 300, 60}, {20, 0, 260, 60}},
        {R"({"is": "button.plain", "size": [300, 60]})", {5, 6, 300, 60}, {20, 0, 260, 60}},
        {R"({"is": "button.plain", "at": [10, 20]})", {10, 20, 200, 80}, {20, 0, 160, 80}},
        {R"({"is": "button.boxed"})", {1, 2, 120, 40}, {20, 0, 80, 40}},
        {R"({"is": "button.boxed", "size": [300, 60]})", {1, 2, 300, 60}, {20, 0, 260, 60}},
        {R"({"is": "button.boxed", "at": [7, 8], "size": [90, 30]})", {7, 8, 90, 30}, {20, 0, 50, 30}},
    };
    // at() throws when a key is absent, so a place or size that was not written fails the test
    // instead of passing for a zero.
    const auto boxOf = [](const Json& params) {
        return Box{params.at("x"), params.at("y"), params.at("width"), params.at("height")};
    };
    for (const auto& [source, box, label] : cases) {
        // The layout is copied out of the temporary that expand() returns; a reference to it would
        // dangle.
        const auto out = expand(source)["layout"];
        EXPECT_EQ(boxOf(out["params"]), box) << source;
        EXPECT_EQ(boxOf(out["children"][0]["params"]), label) << source;
    }
}

TEST_F(LayoutExpanderTest, TakesSizesAndGridsFromThePicture) {
    const auto out = expand(R"({"name": "spriteTop", "children": [
        {"is": "image", "name": "imgCoin", "texture": "ui@coin", "pivot": "center", "scale": [2, 1.5]},
        {"is": "image", "name": "imgFlat", "texture": "ui@frame", "grid": null, "at": [1, 2]},
        {"is": "image", "name": "imgBack", "texture": "tile", "size": [64, 64], "tile": [0, 0, 4, 4]},
        {"is": "quad", "name": "quadBar", "size": [100, 4], "color": "#FF5722"},
        {"is": "imageButton", "name": "btnBuy", "texture": "ui@coin", "topImage": "ui@frame", "downTexture": null},
        {"cls": "controls.Slider", "name": "slider", "box": [0, 0, 200, 40], "customParams": {"tag": "x"}}
    ]})");
    const auto& children = out["layout"]["children"];
    EXPECT_EQ(out["layout"]["params"]["name"], "spriteTop");
    // The centre is taken from the picture, 30 by 20, hence 15 and 10, before scaling. The
    // comparison covers the whole object, so it also shows that no width, height, x or y is
    // written when the source gives none.
    EXPECT_EQ(children[0]["params"],
              (Json{{"name", "imgCoin"}, {"pivotX", 15}, {"pivotY", 10}, {"scaleX", 2}, {"scaleY", 1.5}}));
    // "grid": null switches off the grid that ui@frame brings along; a scale9Grid here would break
    // the equality.
    EXPECT_EQ(children[1]["params"], (Json{{"name", "imgFlat"}, {"x", 1}, {"y", 2}}));
    // The element's own tile, 4 wide, wins over the texture's, which is 8 wide.
    EXPECT_EQ(children[2]["params"]["tileGrid"]["params"]["width"], 4);
    // A quad gets its size through its constructor, so its params hold no width or height.
    EXPECT_EQ(children[3]["constructorParams"],
              (Json::array({{{"type", "Number"}, {"value", 100}}, {{"type", "Number"}, {"value", 4}}})));
    EXPECT_EQ(children[3]["params"], (Json{{"name", "quadBar"}, {"color", 0xFF5722}}));
    EXPECT_EQ(children[4]["params"]["topImage"]["params"]["textureName"], "ui@frame");
    // Unlike the null grid above, a null downTexture is itself written out. Reading a key that is
    // absent through a const reference is not allowed, so the key must be there.
    EXPECT_TRUE(children[4]["params"]["downTexture"].is_null());
    // An element may name its class directly by "cls" instead of a preset by "is"; "box" still
    // works for it.
    EXPECT_EQ(children[5]["cls"], "controls.Slider");
    EXPECT_EQ(children[5]["params"]["width"], 200);
    EXPECT_EQ(children[5]["customParams"], (Json{{"tag", "x"}}));
}

TEST_F(LayoutExpanderTest, InlinesBySourceAndKeepsTweenData) {
    const auto out = expand(R"({"children": [{"name": "ring0", "source": "rouletteSlot",
        "tweenData": [{"time": 0.3, "twname": "moveIn"}], "effectData": {"delay": 1}}]})");
    const auto& ring = out["layout"]["children"][0];
    // "source" moves into customParams, while tweenData and effectData stay beside params on the
    // element.
    EXPECT_EQ(ring["customParams"]["source"], "rouletteSlot");
    EXPECT_EQ(ring["tweenData"][0]["twname"], "moveIn");
    EXPECT_EQ(ring["effectData"]["delay"], 1);
}

TEST_F(LayoutExpanderTest, FaultsNameTheFileAndTheElement) {
    // The messages are fragments, because the full text also tells where the fault is. "=w/2"
    // fails in the third case because the enclosing element has no size, so w has no value there.
    // The sprite's centred pivot fails for a like reason: it has neither a size of its own nor a
    // picture to take one from.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"is": "window"})", "unknown preset \"window\""},
        {R"({"children": [{"name": "txtA", "is": "text", "text": "$label"}]})", "no argument \"label\""},
        {R"({"children": [{"name": "imgA", "is": "image", "texture": "ui@coin", "at": ["=w/2", 0]}]})",
         "\"w\" is not a known number"},
        {R"({"is": "text", "name": "txtA", "texture": "ui@coin"})", "takes no texture"},
        {R"({"is": "quad", "name": "quadA", "box": [0, 0, 1]})", "\"box\" needs 4 numbers"},
        {R"({"is": "quad", "name": "quadA", "color": "mauve"})", "\"mauve\" is neither"},
        {R"({"is": "sprite", "name": "spriteA", "pivot": "center"})", "needs a size"},
        {R"({"is": 7})", "\"is\" is not a name"},
        {R"({"children": [{"is": "image", "name": "imgA"}]})",
         "element \"imgA\": an image needs a \"texture\""},
        {R"({"name": "spriteA", "args": ["x"]})", "\"args\" is not an object"},
        {R"({"name": "spriteA", "children": [3]})", "an element is not an object"},
    };
    for (const auto& [source, message] : broken) {
        try {
            expand(source);
            ADD_FAILURE() << source;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), "json/Test.json");
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST_F(LayoutExpanderTest, RefusesPresetsThatNameEachOther) {
    // Reading the pair must succeed, since it stands outside EXPECT_THROW: the loop from a to b
    // and back is found when a preset is expanded.
    presets.read("presets.json", R"({"presets": {"a": {"is": "b"}, "b": {"is": "a"}}})");
    EXPECT_THROW(expand(R"({"is": "a"})"), AssetError);
}

}  // namespace
}  // namespace zubrix::assetc
