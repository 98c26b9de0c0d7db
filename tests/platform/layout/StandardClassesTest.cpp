/*
 * Builds layouts from JSON text and checks what the standard classes turn into, then checks the
 * colour filter's arithmetic. The first test passes each registered name through a holder class
 * and the second reads back one tree of controls; both use the builder and textures of the shared
 * fixture. The colour filter test needs no window: it multiplies colours by the filter's matrix
 * and compares channels.
 */
#include <cmath>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "platform/controls/FlowLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/Radio.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextInput.h"
#include "platform/layout/ColorFilter.h"

namespace zubrix::testing {
namespace {

using ::testing::ElementsAre;

struct StandardClassesTest : BuilderTest {};

TEST_F(StandardClassesTest, EveryStandardNameCanBeMade) {
    // The fields or arguments without which a kind cannot be made; the rest are made bare.
    const std::string texture = R"({"cls": "display.Texture", "textureName": "atlas@button"})";
    // Keys must match the registered names exactly. The values are fields without outer braces,
    // since they are spliced into an object after its cls.
    const std::map<std::string, std::string> needs = {
        {"display.Texture", R"("textureName": "atlas@button")"},
        {"display.ThreeSliceTexture", R"("textureName": "atlas@button", "scaleRatio": [0.2, 0.6])"},
        {"display.NineSliceTexture", R"("textureName": "atlas@button", "scaleRatio": [0.2, 0.2, 0.6, 0.6])"},
        {"display.TextureList", R"("value": "atlas@frame_")"},
        {"display.Image", R"("constructorParams": [)" + texture + "]"},
        {"display.Button", R"("constructorParams": [)" + texture + "]"},
        {"display.MovieClip",
         R"("constructorParams": [{"cls": "display.TextureList", "value": "atlas@frame_"}])"},
        {"display.Quad", R"("constructorParams": [{"value": 1}, {"value": 1}])"},
        {"controls.ListData", R"("data": [])"},
        {"XML", R"("name": "emitter")"},
        {"Object", R"("name": "settings")"},
    };
    assets->xml["emitter"] = "<emitter/>";
    assets->objects["settings"] = std::make_shared<const Json>(Json::object());
    // Some standard names give a texture, a list or plain data instead of a display object, so
    // each is passed as an argument to this class, which returns a Sprite as the root. The checks
    // inside prove that the value was made and arrived.
    builder.classes().add("test.Holder", [](ClassRegistry::Arguments arguments) -> LayoutValue {
        EXPECT_EQ(arguments.size(), 1u);
        EXPECT_FALSE(arguments[0].isNull());
        return make<Sprite>();
    });
    const auto names = builder.classes().names();
    EXPECT_GT(names.size(), 60u);
    for (const auto& name : names) {
        // The holder is in the registry as well; built bare inside itself it would receive no
        // arguments and fail its own size check.
        if (name == "test.Holder") continue;
        SCOPED_TRACE(name);
        const auto found = needs.find(name);
        const std::string fields = found == needs.end() ? "" : ", " + found->second;
        // For display.TextureList the argument becomes {"cls": "display.TextureList", "value":
        // "atlas@frame_"}. The comma belongs to fields, so the JSON stays valid when there are
        // none.
        const std::string layout = R"({"layout": {"cls": "test.Holder", "constructorParams": [{"cls": ")" +
                                   name + "\"" + fields + "}]}}";
        EXPECT_NO_THROW(builder.create(std::string_view(layout)));
    }
}

TEST_F(StandardClassesTest, ControlsTakeTheirChildrenDataAndLayouts) {
    const auto root = builder.create(std::string_view(R"({"layout": {"cls": "display.Sprite", "children": [
        {"cls": "controls.ScrollContainer", "params": {"name": "scroll", "width": 100, "height": 50},
         "children": [{"cls": "display.Sprite", "params": {"name": "inside"}}]},
        {"cls": "controls.List", "params": {"name": "list",
         "dataProvider": {"cls": "controls.ListData", "data": [{"label": "a"}, {"label": "b"}]},
         "layout": {"cls": "controls.FlowLayout", "params": {"gap": -2, "rowAlign": "bottom"}}}},
        {"cls": "controls.Radio", "params": {"name": "radio", "label": "On", "isSelected": true}},
        {"cls": "controls.TextInput", "params": {"name": "input", "text": "nick", "width": 120}},
        {"cls": "controls.Drawers", "params": {"name": "plain", "width": 30, "height": 20}}]}})"),
                                     false);
    const auto& container = containerOf(root);
    const auto scroll = as<ScrollContainer>(container.childByName("scroll"));
    ASSERT_TRUE(scroll);
    EXPECT_THAT(childNames(refOf(&scroll->content())), ElementsAre("inside"));

    const auto list = as<List>(container.childByName("list"));
    ASSERT_TRUE(list->dataProvider());
    // Stops here unless there are two items, since itemAt(1) is read next. The any_cast throws
    // unless the item is held as Json itself.
    ASSERT_EQ(list->dataProvider()->size(), 2);
    EXPECT_EQ(std::any_cast<Json>(list->dataProvider()->itemAt(1)).at("label"), "b");
    const auto flow = as<FlowLayout>(list->layout());
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->horizontalGap(), -2);
    EXPECT_EQ(flow->rowAlign(), VerticalAlign::Bottom);

    const auto radio = as<Radio>(container.childByName("radio"));
    EXPECT_EQ(radio->label(), "On");
    EXPECT_TRUE(radio->isSelected());
    EXPECT_EQ(as<TextInput>(container.childByName("input"))->text(), "nick");
    const auto plain = as<Control>(container.childByName("plain"));
    EXPECT_EQ(plain->explicitWidth(), 30);
    EXPECT_EQ(plain->explicitHeight(), 20);
}

// A colour through the filter's matrix, channels from 0 to 1.
std::array<double, 3> filtered(const ColorFilter& filter, std::array<double, 3> rgb) {
    // The matrix is read as rows of five: weights for red, green, blue and alpha, then an offset.
    // Alpha is taken as 1, so its weight is added as it stands, and no alpha is computed.
    const auto& m = filter.matrix();
    std::array<double, 3> out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row * 5] * rgb[0] + m[row * 5 + 1] * rgb[1] + m[row * 5 + 2] * rgb[2] + m[row * 5 + 3] +
                   m[row * 5 + 4];
    return out;
}

TEST(ColorFilter, AdjustsFromNeutralSettings) {
    struct Case {
        const char* name;
        double hue, contrast, brightness, saturation;
        std::array<double, 3> in, out;
    };
    // Each case moves at most one setting from 0. Contrast 1 doubles the distance from 0.5, so
    // 0.25 goes to 2 * 0.25 - 0.5 = 0 and 0.75 to 1. Brightness is added to the channels: 0.2 +
    // 0.25 = 0.45. A hue turn must leave equal channels equal.
    const Case cases[] = {
        {"neutral", 0, 0, 0, 0, {0.2, 0.5, 0.9}, {0.2, 0.5, 0.9}},
        {"brighter", 0, 0, 0.25, 0, {0.2, 0.5, 0.5}, {0.45, 0.75, 0.75}},
        {"more contrast spreads from mid-grey", 0, 1, 0, 0, {0.25, 0.5, 0.75}, {0, 0.5, 1}},
        {"grey keeps its hue", 0.4, 0, 0, 0, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}},
        {"half a turn and back", 1, 0, 0, 0, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ColorFilter filter;
        filter.setHue(test.hue);
        filter.setContrast(test.contrast);
        filter.setBrightness(test.brightness);
        filter.setSaturation(test.saturation);
        const auto out = filtered(filter, test.in);
        for (std::size_t channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(out[channel], test.out[channel], 1e-3);
    }
    ColorFilter grey;
    grey.setSaturation(-1);
    // Without saturation, pure red must give three equal channels. They are compared with one
    // another, so the test does not fix which grey comes out.
    const auto out = filtered(grey, {1, 0, 0});
    EXPECT_NEAR(out[0], out[1], 1e-9);
    EXPECT_NEAR(out[1], out[2], 1e-9);
}

}  // namespace
}  // namespace zubrix::testing
