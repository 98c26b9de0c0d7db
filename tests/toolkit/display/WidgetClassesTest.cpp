/*
 * Builds a whole layout from JSON and checks that widget class names resolve to the right types
 * and that their parameters reach them. SetUp() must register the widget classes and the object
 * hook before create() runs, since both are used while the tree is made. The test then finds the
 * widgets by the names the layout gave them and reads their properties back.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/display/Image.h"
#include "platform/layout/LayoutFixture.h"
#include "platform/layout/LayoutParams.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/EffectEntry.h"
#include "toolkit/display/EffectPlayer.h"
#include "toolkit/display/GeneralGaugeZ2D.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/display/WidgetClasses.h"
#include "toolkit/dnd/DropTargetComponent.h"

namespace zubrix {
namespace {

struct WidgetClassesTest : testing::BuilderTest {
    void SetUp() override {
        BuilderTest::SetUp();
        // Goes into the class table of the builder that the base SetUp() has prepared, so it has
        // to follow that call. Without it the "vesk." names in the layout would have no class
        // behind them.
        WidgetClasses::add(builder.classes());
        // The app's hook: an element's "effectData" goes into its object's user data.
        builder.setObjectHook([](DisplayObject& object, const LayoutParams& params) {
            // Not every object need have an element, so the pointer is checked before the key is
            // looked up. Objects without "effectData" keep their user data untouched.
            const Json* element = params.elementOf(object);
            if (element && element->contains("effectData"))
                object.userData()["effectData"] = (*element)["effectData"];
        });
    }
};

TEST_F(WidgetClassesTest, LayoutsMakeTheWidgetsByNameWithTheirProperties) {
    // One texture description is spliced into the raw string wherever a widget takes a texture as
    // constructor parameter. It has to stay a complete JSON object, because the text around it
    // supplies just the brackets of the array.
    const std::string texture = R"({"cls": "display.Texture", "textureName": "atlas@button"})";
    const auto root = builder.create(std::string_view(R"({"layout": {"cls": "display.Sprite", "children": [
        {"cls": "vesk.display.ImageButton", "constructorParams": [)" +
                                                      texture + R"(],
         "params": {"name": "play", "buttonType": "OK", "scaleWhenDown": 1, "width": 80}},
        {"cls": "vesk.display.ContainerButton", "constructorParams": [)" +
                                                      texture + R"(],
         "params": {"name": "ok", "scale9Grid": {"cls": "geom.Rectangle", "constructorParams":
           [{"value": 4}, {"value": 4}, {"value": 8}, {"value": 8}]}, "width": 300}},
        {"cls": "vesk.display.GeneralGaugeZ2D", "constructorParams": [)" +
                                                      texture + R"(],
         "params": {"name": "gauge", "fromLeft": false, "width": 403}},
        {"cls": "vesk.display.SpineModel", "params": {"name": "spineChara", "state": "idle_loop"}},
        {"cls": "vesk.dnd.DropTargetComponent", "params": {"name": "slot", "capacity": 3}},
        {"cls": "vesk.display.EffectPlayer", "params": {"name": "effect", "inLayout": true}, "children": [
          {"cls": "display.Image", "constructorParams": [)" +
                                                      texture + R"(], "params": {"name": "flash"},
           "effectData": {"appearTime": 0, "disappearTime": 1}}]}
    ]}})"),
                                     false);
    const auto& tree = testing::containerOf(root);

    const auto play = as<ImageButton>(tree.childByName("play"));
    ASSERT_TRUE(play);
    EXPECT_EQ(play->buttonType(), "OK");
    // The layout's "width" arrives as the button's own width: 80 here and 300 for the container
    // button below, whatever the size of the texture.
    EXPECT_EQ(play->buttonWidth(), 80);
    const auto ok = as<ContainerButton>(tree.childByName("ok"));
    ASSERT_TRUE(ok);
    // The rectangle's constructor parameters are x, y, width and height in that order, so the
    // third value, 8, is the width.
    EXPECT_EQ(ok->scale9Grid()->width, 8);
    EXPECT_EQ(ok->buttonWidth(), 300);
    const auto gauge = as<GeneralGaugeZ2D>(tree.childByName("gauge"));
    ASSERT_TRUE(gauge);
    EXPECT_FALSE(gauge->fromLeft());
    // No skeleton has been loaded, so the state is kept as a plain name until there is something
    // to play.
    EXPECT_EQ(as<SpineModel>(tree.childByName("spineChara"))->state(), "idle_loop");
    EXPECT_EQ(as<DropTargetComponent>(tree.childByName("slot"))->capacity(), 3);
    const auto effect = as<EffectPlayer>(tree.childByName("effect"));
    ASSERT_TRUE(effect);
    // The child "flash" becomes an entry of the player, with its times given by "effectData". The
    // size is asserted first because the next line indexes the list.
    ASSERT_EQ(effect->entries().size(), 1u);
    EXPECT_EQ(effect->entries()[0]->object().name(), "flash");
}

}  // namespace
}  // namespace zubrix
