/*
 * Checks the reader of emitter files from both sides: a full and a minimal document must give the
 * expected EmitterConfig, and broken ones must be refused with a std::runtime_error. Expected
 * configs start from the struct's defaults and are compared whole, so a field that the reader sets
 * by mistake shows up too.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/particles/EmitterConfig.h"

namespace zubrix {
namespace {

TEST(EmitterConfig, ReadsEveryPartAndDefaultsTheRest) {
    const auto config = readEmitterConfig(R"(<?xml version="1.0"?>
        <emitter blend="add">
          <!-- a spark that falls -->
          <texture name="spark.png"/>
          <emit rate="12.5" burst="3" max="40"/>
          <area width="10" height="4"/>
          <life value="2" spread="0.5"/>
          <speed value="-20" spread="5"/>
          <direction value="45" spread="10"/>
          <gravity x="1" y="98"/>
          <rotation value="30" spread="2"/>
          <spin value="-90" spread="1"/>
          <size start="8" spread="2"/>
          <color start="ff8000"/>
          <alpha start="0.5" end="1"/>
        </emitter>)",
                                          "spark.pex");
    EmitterConfig expected;
    expected.texture = "spark.png";
    expected.blend = EmitterConfig::Blend::ADD;
    expected.rate = 12.5;
    expected.burst = 3;
    expected.max = 40;
    expected.areaWidth = 10;
    expected.areaHeight = 4;
    expected.life = {2, 0.5};
    expected.speed = {-20, 5};
    expected.direction = {45, 10};
    expected.gravityX = 1;
    expected.gravityY = 98;
    expected.rotation = {30, 2};
    expected.spin = {-90, 1};
    // The document gives only a start for size and colour, and the end must take the same value;
    // alpha gives both and keeps them apart.
    expected.startSize = expected.endSize = 8;
    expected.sizeSpread = 2;
    expected.startColor = expected.endColor = 0xFF8000;
    expected.startAlpha = 0.5;
    expected.endAlpha = 1;
    EXPECT_EQ(config, expected);

    EmitterConfig plain;
    plain.texture = "dot.png";
    EXPECT_EQ(readEmitterConfig(R"(<emitter><texture name="dot.png"/></emitter>)", "dot.pex"), plain);
}

TEST(EmitterConfig, RefusesWhatTheFormatDoesNotHaveAndNamesTheFile) {
    struct Case {
        const char* body;
        const char* problem;
    };
    // Limits depend on the attribute: a speed of -20 is read above, while a life of -1 is out of
    // range. The value '1,5' must not pass as 1, and 'nan' is refused although common number
    // parsers accept it.
    const Case cases[] = {
        {"<texture name='a.png'/>\n<life value='1'>", "line 3"},
        {"<texture/>", "<texture name> is required"},
        {"<texture name='a.png'/><sparkle/>", "no element <sparkle>"},
        {"<texture name='a.png' scale='2'/>", "no attribute \"scale\""},
        {"<texture name='a.png'/><life value='1,5'/>", "not a number"},
        {"<texture name='a.png'/><life value='nan'/>", "not a number"},
        {"<texture name='a.png'/><life value='-1'/>", "out of range"},
        {"<texture name='a.png'/><alpha start='1.5'/>", "out of range"},
        {"<texture name='a.png'/><emit burst='2.5'/>", "not a whole number"},
        {"<texture name='a.png'/><color start='#FFFFFF'/>", "not a colour"},
        {"<texture name='a.png'/><color end='FFF'/>", "not a colour"},
        {"<texture name='a.png'/><texture name='b.png'/>", "given twice"},
        {"<texture name='a.png'>big</texture>", "must be empty"},
        {"loose<texture name='a.png'/>", "text is not allowed"},
    };
    for (const auto& item : cases) {
        const auto text = std::string("<emitter>\n") + item.body + "</emitter>";
        try {
            readEmitterConfig(text, "broken.pex");
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and ends the whole test.
            ADD_FAILURE() << item.body;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith("broken.pex: ")) << item.body;
            EXPECT_THAT(error.what(), ::testing::HasSubstr(item.problem)) << item.body;
        }
    }
    // A wrong root, a second root and an unknown blend; here the type of the exception is checked
    // and not its message.
    EXPECT_THROW(readEmitterConfig("<particles/>", "other.pex"), std::runtime_error);
    EXPECT_THROW(readEmitterConfig("<emitter><texture name='a.png'/></emitter><emitter/>", "c.pex"),
                 std::runtime_error);
    EXPECT_THROW(readEmitterConfig("<emitter blend='screen'><texture name='a.png'/></emitter>", "b.pex"),
                 std::runtime_error);
}

}  // namespace
}  // namespace zubrix
