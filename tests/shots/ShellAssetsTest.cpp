/*
 * Checks that the packaged layouts, tween templates, sounds and pictures hold what code asks for
 * by name. Nothing is drawn: packaged() supplies the parsed JSON, collectNames() gathers the
 * element names of a layout into a set, and the rest are lookups in the package folder. The tests
 * share no state. Their checks are expectations, so one run can list several gaps.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PackagedFiles.h"
#include "platform/core/Json.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

// The asset compiler checks what layouts name; these are the names that code asks the packaged shell for,
// which no build can check by itself.

TEST(ShellAssets, LayoutsHoldTheElementsThatCodeFindsByName) {
    // Each file is paired with the names it must hold, and further names in the layout do no harm.
    // An empty list, as for top.json, asks for no names.
    const std::vector<std::pair<std::string, std::vector<std::string>>> layouts = {
        {"embedded/json/loading.json", {"loading_txt", "loading_crim"}},
        {"embedded/json/SwitchSceneLayout.json", {"loading_crim"}},
        {"embedded/json/top.json", {}},
        {"embedded/json/EmptyIcon.json", {"quadEmpty", "quadFrame", "quadBG", "imgIcon"}},
        {"rsrc/json/GeneralDialog.json",
         {"imgBG", "imgBG2", "txtInfo", "btnYes", "txtYes", "btnNo", "txtNo"}},
        {"rsrc/json/BalloonHelp.json", {"imgBG", "imgCat", "txtMsg"}},
    };
    for (const auto& [file, expected] : layouts) {
        // A new set for each file, so that a name found in one layout cannot cover for its absence
        // in another.
        std::set<std::string> names;
        collectNames(packaged(file)["layout"], names);
        for (const auto& name : expected) EXPECT_TRUE(names.count(name)) << file << " lacks " << name;
    }
    // The dialog's background is the first child of its root, the panel that the message box centres.
    EXPECT_EQ(packaged("rsrc/json/GeneralDialog.json")["layout"]["children"][0]["params"]["name"], "imgBG");
}

// A repeatCount of 0 means without end: the scene transition must not have it, and the loading
// spin must.
TEST(ShellAssets, TheTransitionTweensAreFiniteAndTheSpinIsEndless) {
    const auto transition = packaged("embedded/json/SwitchSceneLayout.json")["layout"]["children"][0];
    std::set<std::string> named;
    for (const auto& entry : transition["tweenData"]) {
        named.insert(entry["twname"].get<std::string>());
        EXPECT_GT(entry["time"].get<double>(), 0);
        // A tween without a repeatCount counts as 1 here and passes, so only a written 0 fails.
        EXPECT_NE(entry["properties"].value("repeatCount", 1), 0) << "a transition tween never ends";
    }
    // Comparing whole sets demands both names and also refuses any third one.
    EXPECT_EQ(named, (std::set<std::string>{"show", "close"}));

    // This tweenData is a single object, not a list as in the transition, so its properties are
    // read without an index.
    const auto spin = packaged("embedded/json/loading.json")["layout"]["children"][0]["tweenData"];
    EXPECT_EQ(spin["properties"]["repeatCount"], 0);
}

TEST(ShellAssets, EveryTemplateAndSoundThatCodeStartsByNameIsPackaged) {
    std::set<std::string> templates;
    // Kept in a variable because the loop walks a part of it. Looping over
    // packaged(...)["template"] directly could leave the loop reading a destroyed temporary.
    const auto asset = packaged("assets/tween_template.json");
    for (const auto& entry : asset["template"]) templates.insert(entry["name"].get<std::string>());
    for (const char* name : {"SWEEP_RIGHT",
                             "ENTER_FROM_RIGHT",
                             "SHOW_HIDE_RIGHT",
                             "SWEEP_LEFT",
                             "SWEEP_UP",
                             "SWEEP_DOWN",
                             "VIBRATION_VERTICAL",
                             "VIBRATION_HORIZON",
                             "MOVE_X",
                             "MOVE_Y",
                             "MOVE_POS",
                             "MOVE_POS2",
                             "MOVE_POS3",
                             "SCALE",
                             "SCALE_X",
                             "SCALE_Y",
                             "MOVE_POS_AND_SCALE",
                             "MOVE_POS_AND_SCALE2",
                             "MOVE_X_INOUTBACK",
                             "FADEIN_ALPHA",
                             "FADEOUT_ALPHA",
                             "CHANGE_ALPHA",
                             "APPLY_POS_AND_SCALE",
                             "SHAKE",
                             "DIALOG_SHOW",
                             "DIALOG_CLOSE"})
        EXPECT_TRUE(templates.count(name)) << "no tween template " << name;

    // Bare names: the check below adds the folder and the .mp3 ending. The loop after the list
    // appends slot1 to slot8.
    std::vector<std::string> sounds = {"se_001",      "se_002",       "se_004",          "btn_ok2",
                                       "btn_cancel2", "punch",        "battle_heal",     "quiz_option",
                                       "quiz_choice", "roulette_win", "roulette_normal", "exp2",
                                       "jin3"};
    for (int slot = 1; slot <= 8; ++slot) sounds.push_back("slot" + std::to_string(slot));
    for (const auto& name : sounds)
        EXPECT_TRUE(Files::isFile(Folders::package() + "/rsrc/sound/" + name + ".mp3")) << name;
    for (const char* tune : {"bgm01", "bgm04"})
        EXPECT_TRUE(Files::isFile(Folders::package() + "/rsrc/music/" + std::string(tune) + ".mp3")) << tune;
    // These are whole paths below the package folder, since their folders and endings differ.
    for (const char* path : {"assets/png/sidebar.png", "assets/atlas/font.xml", "assets/effect_setting.json",
                             "embedded/png/loading_crim.png", "embedded/png/loading_txt.png"})
        EXPECT_TRUE(Files::isFile(Folders::package() + "/" + path)) << path;

    // Both layouts that show it place it by its centre, (192, 192).
    const auto crane = Bitmap::load(Folders::package() + "/embedded/png/loading_crim.png");
    // The centre (192, 192) is right only for a picture of 384 x 384, so a resized one would sit
    // off centre.
    EXPECT_EQ(crane.width(), 384);
    EXPECT_EQ(crane.height(), 384);
}

}  // namespace
}  // namespace zubrix
