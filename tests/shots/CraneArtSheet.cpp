/*
 * Draws sheets of the crane game's shipped art in a test harness and saves them as pictures: one
 * sheet for a machine, and one grid of the crane's animations. The drawing code starts the
 * harness, installs a source that reads skeletons from the package, and builds a tree of sprites
 * in which later children cover earlier ones. Models that must be caught at a chosen moment are
 * collected in a shared Poses object while the tree is built. Once the tree is complete, Poses
 * runs the display clock to bring the models to their moments, and the screenshot follows.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SheetParts.h"
#include "Shots.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {
namespace {

constexpr std::uint32_t COCOA = 0x6C2813;
constexpr std::uint32_t CREAM = 0xFFF6E9;
// The game draws the crane's pictures at 70 / 280 of their size.
constexpr double CRANE_SCALE = 0.25;

Ref<TextureAtlas> atlas(const std::string& name) {
    const std::string folder = "rsrc/atlas/";
    return TextureAtlas::parse(picture(folder + name + ".png"),
                               Files::readText(Folders::package() + "/" + folder + name + ".xml"));
}

// Both callbacks answer before they return, so a model can be ready as soon as load() comes back;
// Poses::add checks isLoaded() right after it and relies on this. The source has to be installed
// before the first model is loaded.
void readPackagedSkeletons() {
    SpineSource source;
    source.loadBytes = [](const std::string& path, std::function<void(std::optional<Bytes>)> answer) {
        const auto text = Files::readText(Folders::package() + "/" + path);
        answer(Bytes(text.begin(), text.end()));
    };
    source.loadTexture = [](const std::string& path, std::function<void(Ref<Texture>)> answer) {
        answer(picture(path));
    };
    SpineUtil::setSource(std::move(source));
}

// The pivot is taken from the size before the scale is set, so it is half of the picture's own
// size. With the pivot in the centre, position and rotation act on the picture's middle, which
// crane() counts on when it places the arms.
Ref<Image> region(const TextureAtlas& atlas, const std::string& name, double scale = 1) {
    const auto texture = atlas.texture(name);
    EXPECT_TRUE(texture) << name << " is missing from the atlas";
    // A missing name is reported above and replaced by an empty 8 by 8 texture, so the rest of the
    // sheet is still built.
    auto image = make<Image>(texture ? texture : Texture::empty(8, 8));
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setScale(scale);
    return image;
}

Ref<DisplayObject> placed(Ref<DisplayObject> object, double x, double y) {
    object->setPosition(x, y);
    return object;
}

Ref<ColorTextField> label(double width, const std::string& text, double size = 22) {
    auto field = make<ColorTextField>(width, 32, text, "std_bold", size, COCOA);
    field->setBasefont("std_bold");
    return field;
}

// Models posed at their own moments: each starts when the clock is that far from the end of the run.
class Poses {
public:
    // Only loads the model and notes its moment; run() shows it and starts the animation. The
    // caller gets the model back to place, scale and add to the sheet.
    Ref<SpineModel> add(const std::string& resource, const std::string& animation, double at) {
        auto model = make<SpineModel>();
        model->load(resource, false);
        EXPECT_TRUE(model->isLoaded()) << resource;
        EXPECT_TRUE(model->containsAnimation(animation)) << resource << " lacks " << animation;
        entries.push_back({model, animation, at});
        return model;
    }
    void run() {
        // The longest wait goes first. With moments 0.5, 0.3 and 0.1 the first model starts and
        // the clock moves 0.2, the second starts and it moves 0.2, the third starts and it moves
        // the last 0.1. Models with equal moments start together, since the clock does not move
        // between them.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.at > b.at; });
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].model->show();
            entries[i].model->changeAnimation(entries[i].animation, true);
            const double next = i + 1 < entries.size() ? entries[i + 1].at : 0;
            if (entries[i].at > next) service<DisplayClock>().advanceTime(entries[i].at - next);
        }
    }

private:
    struct Entry {
        Ref<SpineModel> model;
        std::string animation;
        double at;
    };
    std::vector<Entry> entries;
};

// The crane as the game puts it together: the arms turned about their pivots, the crane's model and the
// roulette on the core, with a few good slots and the marker on one.
Ref<Sprite> crane(Poses& poses, const TextureAtlas& crane0, const TextureAtlas& roulette0,
                  const std::string& animation, double at, double open, int marker = 2) {
    auto sprite = make<Sprite>();
    for (const int side : {-1, 1}) {
        auto arm = region(crane0, side < 0 ? "crane0@crane_L" : "crane0@crane_R", CRANE_SCALE);
        const double px = side * 24.5, py = 13, cx = side * 30.0, cy = 45;
        // Opposite signs swing both arms outward for a positive open.
        const double angle = -side * open;
        // Rotation turns the picture about its own centre, so the centre itself has to be carried
        // round the pivot (px, py). For the left arm at open 0.45 it goes from (-30, 45) to about
        // (-43.4, 39.4), outward and up; at open 0 it stays where it is.
        arm->setPosition(px + std::cos(angle) * (cx - px) - std::sin(angle) * (cy - py),
                         py + std::sin(angle) * (cx - px) + std::cos(angle) * (cy - py));
        arm->setRotation(angle);
        sprite->addChild(arm);
    }
    auto model = poses.add("crane_game-crane_spine", animation, at);
    model->setPivotY(-55);
    model->setScale(CRANE_SCALE);
    sprite->addChild(model);

    auto ring = make<SpineModel>();
    ring->load("crane_game-roulette_spine", false);
    ring->setPivotY(-55);
    ring->setScale(CRANE_SCALE);
    ring->show();
    ring->changeAnimation("init", true);
    // Slots 1, 4 and 6 get the good picture on their light, and the slot equal to marker gets the
    // lit ring; a marker outside 0 to 7 lights none.
    for (int i = 0; i < 8; ++i) {
        const bool good = i == 1 || i == 4 || i == 6;
        ring->changeTexture(roulette0.texture(good ? "roulette0@ring_normal" : "roulette0@ring"),
                            "light0" + std::to_string(i), "images/crane_roulette_light");
        ring->changeTexture(
            roulette0.texture(i == marker ? "roulette0@ring_light" : "roulette0@ring_skeleton"),
            "ring0" + std::to_string(i), "images/crane_roulette_ring");
    }
    sprite->addChild(ring);
    return sprite;
}

// Serves prizes and obstacles, but is read differently: a prize's name follows "object0@prize_"
// and its scale is multiplied by 0.5, or 0.35 in a capsule, while an obstacle's name follows
// "object0@" and its scale is used as it stands. The position is the picture's centre in machine
// coordinates.
struct Prize {
    std::string name;
    double x, y, scale, rotation;
};

// One machine with its crane, prizes and obstacles, and below it the bomb, the slot burst and the capsules.
void drawMachine(int stage, double width, double slopeX, double slopeY, const std::vector<Prize>& prizes,
                 const std::vector<Prize>& obstacles, bool capsules) {
    Harness app;
    readPackagedSkeletons();
    const auto crane0 = atlas("crane0");
    const auto object0 = atlas("object0");
    const auto roulette0 = atlas("roulette0");
    const auto slope = atlas("slope" + std::to_string(stage));
    Poses poses;

    const auto sheet = make<Sprite>();
    app.display().stage()->addChild(sheet);
    sheet->addChild(make<Quad>(640, 1136, CREAM));

    const auto machine = make<Sprite>();
    machine->addChild(
        poses.add("crane_game-background_" + std::to_string(stage) + "_spine", "background_loop", 0.5));
    auto shelf = region(*slope, "slope" + std::to_string(stage) + "@back0");
    shelf->setPosition(slopeX, slopeY);
    machine->addChild(shelf);
    auto goal = poses.add("crane_game-goal_spine", "animation_loop", 0.3);
    goal->setPosition(77, 700);
    machine->addChild(goal);
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        const auto& prize = prizes[i];
        // With capsules on, prizes at odd indexes are drawn as capsules. For odd i, i % 4 is 1 or
        // 3, so their glows use prize_loop3 and prize_loop5. The moment grows by 0.3 a prize,
        // which keeps the glows out of step; the eighth prize has 2.3.
        const bool capsule = capsules && i % 2 == 1;
        auto glow =
            poses.add("crane_game-prize_spine",
                      capsule ? "prize_loop" + std::to_string(2 + i % 4) : "prize_loop", 0.2 + 0.3 * i);
        glow->setScale((capsule ? 0.35 : 0.5) * prize.scale);
        glow->setPosition(prize.x, prize.y);
        glow->setRotation(prize.rotation);
        machine->addChild(glow);
        auto image = region(*object0, "object0@prize_" + prize.name, (capsule ? 0.35 : 0.5) * prize.scale);
        image->setPosition(prize.x, prize.y);
        image->setRotation(prize.rotation);
        machine->addChild(image);
    }
    for (const auto& obstacle : obstacles) {
        auto image = region(*object0, "object0@" + obstacle.name, obstacle.scale);
        image->setPosition(obstacle.x, obstacle.y);
        image->setRotation(obstacle.rotation);
        machine->addChild(image);
    }
    auto hanging = crane(poses, *crane0, *roulette0, "idling_loop", 0.4, 0.45);
    hanging->setPosition(stage == 3 ? 600 : 420, 330);
    machine->addChild(hanging);
    machine->setScale(640 / width);
    sheet->addChild(machine);

    // Top of the lower part, 16 below the line where 1040 machine units end: 681.6 for a width of
    // 1000. The factor must stay the same as the machine's scale above, or the two parts drift
    // apart.
    const double top = 1040 * 640 / width + 16;
    const std::vector<std::pair<std::string, double>> bomb = {
        {"start", 0.3}, {"start_loop", 0.1}, {"exp", 0.2}, {"exp", 0.5}};
    for (std::size_t i = 0; i < bomb.size(); ++i) {
        auto model = poses.add("bomb_spine", bomb[i].first, bomb[i].second);
        model->setPosition(60 + i * 110, top + 110);
        // The blast is drawn smaller than in the machine, so that the four poses stay apart.
        model->setScale(bomb[i].first == "exp" ? 0.22 : 0.5);
        sheet->addChild(model);
        sheet->addChild(placed(label(110, bomb[i].first, 18), 5 + i * 110, top + 190));
    }
    auto burst = poses.add("efx-popup_roulette_spine", "animation", 0.2);
    burst->setPosition(530, top + 100);
    burst->setScale(1.2);
    // The slot goes in before the burst, so that the burst plays over it.
    sheet->addChild(placed(region(*roulette0, "roulette0@ring_normal"), 530, top + 100));
    sheet->addChild(burst);
    sheet->addChild(placed(label(140, "burst"), 470, top + 190));
    const char* lamps[] = {"ring", "ring_normal", "ring_good", "ring_none", "ring_light", "ring_skeleton"};
    for (std::size_t i = 0; i < std::size(lamps); ++i) {
        auto lamp = region(*roulette0, std::string("roulette0@") + lamps[i]);
        lamp->setPosition(60 + i * 96, top + 270);
        sheet->addChild(lamp);
    }
    poses.run();

    const auto shot = app.screenshot();
    EXPECT_NE(shot.pixel(320, 300) & 0xFFFFFF, CREAM) << "the machine is not drawn";
    for (const auto language : Shots::LANGUAGES)
        Shots::save(shot, language, "crane-machine-" + std::to_string(stage));
}

TEST(Shots, CraneMachines) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    drawMachine(1, 1000, 546, 750,
                {{"bear", 300, 684, 0.9, -0.1},
                 {"bunny", 390, 676, 0.8, 0.15},
                 {"penguin", 480, 664, 0.8, 0},
                 {"donut", 570, 672, 0.7, 0.3},
                 {"duck", 660, 668, 0.7, -0.2},
                 {"frog", 760, 654, 0.8, 0.1},
                 {"cat", 430, 610, 0.7, -0.3},
                 {"candy", 860, 648, 0.7, 1.2}},
                {{"ob_1", 230, 700, 0.5, 0.2}, {"ob_3", 620, 620, 0.5, -0.4}}, false);
    // This is the machine with capsules: of its seven prizes they are the console, the rocket and
    // the milk, at indexes 1, 3 and 5.
    drawMachine(2, 1000, 546, 750,
                {{"robot", 290, 682, 0.9, 0},
                 {"console", 390, 676, 0.8, 0.2},
                 {"headphones", 490, 670, 0.8, -0.1},
                 {"rocket", 590, 660, 0.8, 0.4},
                 {"dino", 690, 650, 0.9, -0.1},
                 {"milk", 790, 650, 0.7, 0.2},
                 {"pudding", 880, 644, 0.7, 0}},
                {{"ob_2", 440, 610, 0.5, 0.3}, {"bg_gray", 640, 600, 0.5, 0}}, true);
    drawMachine(3, 1060, 576, 750,
                {{"cat", 290, 680, 0.9, 0.1},
                 {"penguin", 400, 672, 0.9, -0.1},
                 {"rocket", 510, 664, 0.8, 0},
                 {"bear", 620, 656, 0.8, 0.2},
                 {"candy", 730, 650, 0.7, -0.6},
                 {"bunny", 840, 640, 0.8, 0},
                 {"robot", 940, 634, 0.7, 0.1},
                 {"donut", 480, 600, 0.7, 0.4}},
                {{"ob_3", 250, 700, 0.5, 0}, {"ob_1", 700, 590, 0.5, 0.5}}, false);
}

// The crane's animations, each caught in mid-play, with the arms open or closed as the game shows them.
TEST(Shots, CranePoses) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    Harness app;
    readPackagedSkeletons();
    const auto crane0 = atlas("crane0");
    const auto roulette0 = atlas("roulette0");
    Poses poses;
    const auto sheet = make<Sprite>();
    app.display().stage()->addChild(sheet);

    // The moment is in seconds before the screenshot, as in Poses, and open is the arms' angle in
    // radians from closed.
    struct Pose {
        std::string animation;
        double at, open;
    };
    // Filled row by row, three to a row. The loops below read twelve entries, so the list and the
    // grid must change together.
    const std::vector<Pose> list = {
        {"idling_loop", 0.3, 0.45},  {"idling_loop", 1.85, 0.45}, {"kouka", 0.2, 0.45},
        {"power_01", 0.45, 0.45},    {"power_02", 0.55, 0.45},    {"power_03", 0.7, 0.45},
        {"catch_normal", 0.3, 0.05}, {"catch_rare", 0.3, 0.05},   {"catch_veryrare", 0.5, 0.05},
        {"dropdown", 0.3, 0.3},      {"item_power", 1.0, 0.45},   {"item_quake", 0.2, 0.45},
    };
    // Bottom row first, so that each row's cells cover the cables from the row below.
    for (int row = 3; row >= 0; --row) {
        for (int column = 0; column < 3; ++column) {
            const auto& pose = list[row * 3 + column];
            const auto cell = make<Sprite>();
            cell->addChild(make<Quad>(212, 282, (row + column) % 2 ? CREAM : 0xFFE9D6));
            // The sum of row and column also serves as the marker; it runs from 0 to 5 and so
            // stays within the ring's eight slots.
            auto hanging =
                crane(poses, *crane0, *roulette0, pose.animation, pose.at, pose.open, row + column);
            hanging->setPosition(106, 148);
            hanging->setScale(1.3);
            cell->addChild(hanging);
            cell->addChild(placed(label(212, pose.animation), 0, 252));
            cell->setPosition(column * 213, row * 284);
            sheet->addChild(cell);
        }
    }
    poses.run();
    const auto shot = app.screenshot();
    for (const auto language : Shots::LANGUAGES) Shots::save(shot, language, "crane-poses");
}

}  // namespace
}  // namespace zubrix
