/*
 * Checks the packaged art of the crane game without drawing it: that the names the game looks up
 * exist in layouts, skeletons and atlases, and that pictures traced into polygons keep the shapes
 * the physics needs. The name tests read JSON and XML from the package. The shape tests cut a
 * picture out of its atlas by its XML rectangle, trace its alpha into polygons, and examine
 * corners, areas and overlaps. For the left arm the polygons are first moved into the crane's own
 * coordinates, where y grows downward.
 */
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PackagedFiles.h"
#include "platform/core/Geometry.h"
#include "platform/core/Json.h"
#include "platform/physics/AlphaView.h"
#include "platform/physics/OutlineTracer.h"
#include "platform/physics/Polygon.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Xml.h"

namespace zubrix {
namespace {

// What the crane game finds in its packaged art by name, and the shapes of the pictures whose alpha becomes
// bodies: the crane's arms must lock on their pivots and be stopped by the frame as the physics expects.

TEST(CraneAssets, LayoutsHoldTheElementsThatCodeFindsByName) {
    std::vector<std::pair<std::string, std::vector<std::string>>> layouts = {
        {"CraneObject", {"spineCrane", "spineRoulette"}},
        {"PopupRoulleteEffect", {"spinePopup"}},
        {"BombObject", {"spineBomb"}},
        {"PrizeObject", {"spinePrize", "prizeImg"}},
        {"Roulette", {"ring0", "ring8"}},
    };
    for (int stage = 1; stage <= 3; ++stage)
        layouts.push_back(
            {"CraneGame" + std::to_string(stage),
             {"regionLeft", "regionRight", "regionFloor", "regionGet", "imgSlope", "spineBG", "spineGoal"}});
    for (const auto& [layout, expected] : layouts) {
        std::set<std::string> names;
        collectNames(packaged("rsrc/json/" + layout + ".json")["layout"], names);
        for (const auto& name : expected) EXPECT_TRUE(names.count(name)) << layout << " lacks " << name;
    }
    // The crane's models hang so that the core's centre, 55 above their origin, rides on the core's body.
    const auto crane = packaged("rsrc/json/CraneObject.json");
    for (const auto& model : crane["layout"]["children"])
        EXPECT_EQ(model["params"]["pivotY"], -55) << model["params"]["name"];
}

TEST(CraneAssets, SkeletonsHoldEveryAnimationAndSlotThatCodePlaysOrSwaps) {
    struct Expected {
        std::string file;
        std::vector<std::string> animations, slots;
    };
    std::vector<Expected> skeletons = {
        {"crane_game/crane_game-crane_spine",
         {"idling_loop", "kouka", "power_01", "power_02", "power_03", "catch_normal", "catch_rare",
          "catch_veryrare", "dropdown", "item_power", "item_quake", "item_bomb"},
         {}},
        {"crane_game/crane_game-roulette_spine", {"init", "rouletteA", "rouletteC_00"}, {"confirm0"}},
        {"efx/efx-popup_roulette_spine", {"animation"}, {}},
        {"bomb_spine", {"start", "start_loop", "exp"}, {}},
        {"crane_game/crane_game-prize_spine", {"prize_loop"}, {}},
        {"crane_game/crane_game-goal_spine", {"animation_loop"}, {}},
    };
    // Indexes 1 and 4 below mean the roulette and the prize skeleton in the list above, so its
    // order matters. The loops add light00 to light07, ring00 to ring07, and prize_loop2 to
    // prize_loop5 with their "_tutorial" twins.
    for (int i = 0; i < 8; ++i) {
        skeletons[1].slots.push_back("light0" + std::to_string(i));
        skeletons[1].slots.push_back("ring0" + std::to_string(i));
    }
    for (int colour = 2; colour <= 5; ++colour) {
        skeletons[4].animations.push_back("prize_loop" + std::to_string(colour));
        skeletons[4].animations.push_back("prize_loop" + std::to_string(colour) + "_tutorial");
    }
    for (const auto& skeleton : skeletons) {
        const auto json = packaged("rsrc/spine/" + skeleton.file + ".json");
        for (const auto& name : skeleton.animations)
            EXPECT_TRUE(json["animations"].contains(name)) << skeleton.file << " lacks " << name;
        for (const auto& name : skeleton.slots)
            EXPECT_TRUE(json["slots"].contains(name)) << skeleton.file << " lacks the slot " << name;
    }
    // Swapping a texture takes an attachment name as well as a slot name, so one slot of each
    // family is checked for its attachment.
    const auto roulette = packaged("rsrc/spine/crane_game/crane_game-roulette_spine.json")["slots"];
    EXPECT_TRUE(roulette["light03"]["attachments"].contains("images/crane_roulette_light"));
    EXPECT_TRUE(roulette["ring05"]["attachments"].contains("images/crane_roulette_ring"));
    EXPECT_TRUE(roulette["confirm0"]["attachments"].contains("images/crane_roulette_confirm"));
    for (int stage = 1; stage <= 3; ++stage) {
        const auto id = std::to_string(stage);
        const auto json = packaged("rsrc/spine/crane_game/crane_game-background_" + id + "_spine.json");
        EXPECT_TRUE(json["animations"].contains("background_loop"));
        EXPECT_TRUE(json["slots"]["back" + id]["attachments"].contains("back" + id));
    }
}

struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

// Maps a full name such as "crane0@crane_L" to its rectangle in the atlas picture. If a name
// occurs twice the later one wins, and a coordinate that is not a number makes std::stoi throw,
// which fails the calling test.
std::map<std::string, Region> regions(const std::string& atlas) {
    std::map<std::string, Region> found;
    const auto xml = Xml::parse(Files::readText(Folders::package() + "/" + atlas));
    for (const auto& sub : xml.children("SubTexture"))
        found[sub.attribute("name")] = {std::stoi(sub.attribute("x")), std::stoi(sub.attribute("y")),
                                        std::stoi(sub.attribute("width")),
                                        std::stoi(sub.attribute("height"))};
    return found;
}

TEST(CraneAssets, AtlasesHoldThePicturesThatCodeNamesAtTheirSizes) {
    const auto crane0 = regions("rsrc/atlas/crane0.xml");
    for (const char* arm : {"crane0@crane_L", "crane0@crane_R"}) {
        ASSERT_TRUE(crane0.count(arm)) << arm;
        // The ratio is compared in whole numbers to avoid rounding: at the height of 280 the width
        // must be 196, as 196 * 70 = 280 * 49 = 13720.
        EXPECT_EQ(crane0.at(arm).width * 70, crane0.at(arm).height * 49) << arm << " is not 49 : 70";
    }
    EXPECT_EQ(crane0.at("crane0@crane_L").height, 280);
    // At a scale of 0.25 this picture must come to 100 by 68, give or take 4, so it may be 384 to
    // 416 wide and 256 to 288 high.
    EXPECT_NEAR(crane0.at("crane0@crane_C").width * 0.25, 100, 4);
    EXPECT_NEAR(crane0.at("crane0@crane_C").height * 0.25, 68, 4);
    EXPECT_TRUE(crane0.count("crane0@crane_C_shape"));

    const auto object0 = regions("rsrc/atlas/object0.xml");
    for (const char* name : {"bg_gray", "bg_yellow", "bg_red", "bg_blue", "bg_green", "ob_1", "ob_2", "ob_3",
                             "ob_7", "item_power", "item_quake", "item_bomb"})
        EXPECT_TRUE(object0.count(std::string("object0@") + name)) << name;
    int prizes = 0;
    for (const auto& [name, region] : object0) prizes += name.starts_with("object0@prize_");
    EXPECT_GE(prizes, 12);

    const auto roulette0 = regions("rsrc/atlas/roulette0.xml");
    for (const char* name : {"ring", "ring_normal", "ring_good", "ring_light", "ring_skeleton", "ring_none"})
        EXPECT_TRUE(roulette0.count(std::string("roulette0@") + name)) << name;
    for (int stage = 1; stage <= 3; ++stage) {
        const auto id = std::to_string(stage);
        EXPECT_TRUE(regions("rsrc/atlas/slope" + id + ".xml").count("slope" + id + "@back0"));
    }
    const auto stripe = regions("assets/atlas/assets0.xml").at("assets0@pat_stripe1");
    EXPECT_EQ(stripe.width, 384);
    EXPECT_EQ(stripe.height, 384);
}

// The polygons come back in the picture's own coordinates, with (0, 0) at the top left of its
// region, not of the atlas. An unknown name makes at() throw.
std::vector<physics::Polygon> traced(const std::string& atlas, const std::string& name) {
    const auto bitmap = Bitmap::load(Folders::package() + "/rsrc/atlas/" + atlas + ".png");
    const auto region = regions("rsrc/atlas/" + atlas + ".xml").at(name);
    const physics::AlphaView alpha(bitmap.width(), bitmap.height(), bitmap.bytes(), Bitmap::BYTES_PER_PIXEL,
                                   3);
    return physics::traceOutline(alpha.region(region.x, region.y, region.width, region.height));
}

// Where the traced outline is highest (least y) between two columns of the picture.
double topBetween(const std::vector<physics::Polygon>& pieces, double left, double right) {
    // Looks at corners only, so an edge that merely passes through the band does not count. With
    // no corner in the band the result stays 1e9.
    double top = 1e9;
    for (const auto& piece : pieces)
        for (const auto& p : piece)
            if (p.x >= left && p.x <= right) top = std::min(top, p.y);
    return top;
}

TEST(CraneAssets, EachShelfRisesToALipBesideTheChute) {
    for (int stage = 1; stage <= 3; ++stage) {
        const auto id = std::to_string(stage);
        const auto shelf = traced("slope" + id, "slope" + id + "@back0");
        ASSERT_FALSE(shelf.empty()) << id;
        // The lip in columns 0 to 30 must stand more than 15 pixels above the shelf in columns 48
        // to 72: with the lip at y 20, the shelf's top must have a y greater than 35.
        EXPECT_LT(topBetween(shelf, 0, 30) + 15, topBetween(shelf, 48, 72))
            << "machine " << id << " has no lip";
    }
    for (const char* name : {"bg_gray", "ob_1", "ob_2", "ob_3", "ob_7"})
        EXPECT_FALSE(traced("object0", std::string("object0@") + name).empty())
            << name << " traces to nothing";
}

// The left arm as the crane's body has it: traced, scaled by 70 / 280 and centred on (-30, 45).
std::vector<physics::Polygon> tracedLeftArm() {
    // Static, so the tests that use the arm load the atlas picture once between them.
    static const auto bitmap = Bitmap::load(Folders::package() + "/rsrc/atlas/crane0.png");
    const auto region = regions("rsrc/atlas/crane0.xml").at("crane0@crane_L");
    const physics::AlphaView atlas(bitmap.width(), bitmap.height(), bitmap.bytes(), Bitmap::BYTES_PER_PIXEL,
                                   3);
    auto pieces = physics::traceOutline(atlas.region(region.x, region.y, region.width, region.height));
    // The matrices apply from right to left: centre the picture, shrink it, move it to (-30, 45).
    // For a picture of 196 by 280 the top left corner goes from (0, 0) to (-98, -140), then
    // (-24.5, -35), and ends at (-54.5, 10); the bottom right ends at (-5.5, 80).
    const auto place = Matrix::translation(-30, 45) * Matrix::scaling(0.25, 0.25) *
                       Matrix::translation(-region.width / 2.0, -region.height / 2.0);
    for (auto& piece : pieces) piece = physics::mapped(piece, place);
    return pieces;
}

// A point is inside when no edge has it on the outer side. The sign of the area makes this work
// for either winding, and a point exactly on an edge counts as inside. The polygon must be convex,
// because one edge is enough to refuse a point.
bool inside(const physics::Polygon& convex, Point p) {
    const double sign = physics::signedArea(convex) >= 0 ? 1 : -1;
    for (std::size_t i = 0; i < convex.size(); ++i) {
        const auto& a = convex[i];
        const auto& b = convex[(i + 1) % convex.size()];
        if (sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) < 0) return false;
    }
    return true;
}

// Tests corners in both directions, since a corner of other can poke into a piece that has no
// corner inside other. Both sides must be convex polygons, as inside() requires.
bool overlaps(const std::vector<physics::Polygon>& pieces, const physics::Polygon& other) {
    for (const auto& piece : pieces)
        for (const auto& p : piece)
            if (inside(other, p)) return true;
    for (const auto& p : other)
        for (const auto& piece : pieces)
            if (inside(piece, p)) return true;
    return false;
}

TEST(CraneAssets, TheTracedArmKeepsTheOutlineThatGrips) {
    const auto arm = tracedLeftArm();
    ASSERT_FALSE(arm.empty());
    double area = 0;
    // The arm may be traced as several pieces, so their areas are added without sign. The wanted
    // outline covers 678.75, and 12 percent either way allows about 597 to 760.
    for (const auto& piece : arm) area += std::abs(physics::signedArea(piece));
    const physics::Polygon wanted = {{-27, 10},  {-21, 10},  {-21, 16}, {-45, 54}, {-30, 68},
                                     {-6.5, 76}, {-6.5, 80}, {-33, 75}, {-53, 56}};
    EXPECT_NEAR(area, std::abs(physics::signedArea(wanted)), 0.12 * std::abs(physics::signedArea(wanted)));

    // Each corner of the outline that worked lies on the traced body, or within two points of it.
    for (const auto& corner : wanted) {
        // Distance is taken from corner to corner, not to the nearest edge, so the trace needs a
        // corner of its own less than 2.5 from each wanted one.
        double nearest = 1e9;
        for (const auto& piece : arm)
            for (const auto& p : piece)
                nearest = std::min(nearest, std::hypot(p.x - corner.x, p.y - corner.y));
        EXPECT_LT(nearest, 2.5) << "(" << corner.x << ", " << corner.y << ")";
    }
    // The head stays by the pivot, so that the arm swings clear of the frame.
    const Point pivot{-24.5, 13};
    // Corners with y below 18 count as the head. The wanted corner (-27, 10), for example, is
    // about 3.9 from the pivot, within the limit of 6.
    for (const auto& piece : arm)
        for (const auto& p : piece)
            if (p.y < 18) {
                EXPECT_LT(std::hypot(p.x - pivot.x, p.y - pivot.y), 6) << p.x << ", " << p.y;
            }
}

TEST(CraneAssets, TheOpenArmClearsTheFrameWhichStopsItBeyond) {
    const auto arm = tracedLeftArm();
    // The frame's stop in the crane's coordinates, a rectangle of about 70 by 30 tilted by 30
    // degrees. It is convex, so inside() can take it.
    const physics::Polygon stop = {{-105, 15}, {-44.38, -20}, {-29.38, 5.98}, {-90, 40.98}};
    const auto swung = [&](double angle) {
        // Moves the pivot to the origin, turns, and moves it back. A positive angle swings the
        // left arm outward. The pieces are copied on each call, so the angle counts from the
        // closed arm and not from the last one tried.
        const auto turn =
            Matrix::translation(-24.5, 13) * Matrix::rotation(angle) * Matrix::translation(24.5, -13);
        auto pieces = arm;
        for (auto& piece : pieces) piece = physics::mapped(piece, turn);
        return pieces;
    };
    // The angles bracket the stop: closed and at 0.595 the arm is free, and by 0.9 it must have
    // met the frame.
    EXPECT_FALSE(overlaps(swung(0), stop));
    EXPECT_FALSE(overlaps(swung(0.595), stop)) << "the frame stops the arm before it opens fully";
    EXPECT_TRUE(overlaps(swung(0.9), stop)) << "nothing stops the arm";
}

}  // namespace
}  // namespace zubrix
