// One catch on the first machine, as the simulation plays it on the shipped art: frames of the crane as it
// moves, descends, presses, closes, lifts, returns and opens over the chute. Each picture is drawn where its
// traced body stands, so the strip shows the physics itself.
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "ShippedPlay.h"
#include "Shots.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/display/Display.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/physics/Body.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// Ten frames in two columns make five rows. The test divides by FRAMES - 1 when it picks frames,
// so at least two are needed.
constexpr int FRAMES = 10;
constexpr int COLUMNS = 2;
// The part of the machine that a frame shows, in design points, and its scale in the strip.
constexpr double VIEW_X = -20, VIEW_Y = 230, VIEW_W = 1000, VIEW_H = 580;
// The view's 1000 by 580 points become 315 by 182.7, which leaves room in a cell of 320 by 210 for
// the label, 24 high, beneath.
constexpr double CELL_SCALE = 0.315;
constexpr double CELL_W = 320, CELL_H = 210;
constexpr double CRANE_SCALE = 0.25;
constexpr std::uint32_t COCOA = 0x6C2813;
constexpr std::uint32_t CREAM = 0xFFF6E9;
constexpr std::uint32_t AIR = 0xF4E8FF;
constexpr std::uint32_t WALL = 0xC9B3DC;
constexpr std::uint32_t CHUTE = 0x8E6FB0;
const char* const PRIZE_PICTURES[] = {"bear", "bunny", "penguin", "donut"};

struct Pose {
    std::string picture;
    double scale;
    Point at;
    double rotation;
};

struct Frame {
    double seconds;
    std::vector<Pose> poses;
};

// Keeps the position and rotation of this moment, because the simulation moves on and the pictures
// are drawn after it has ended.
Pose poseOf(const physics::Body& body, std::string picture, double scale) {
    return {std::move(picture), scale, body.position(), body.rotation()};
}

std::vector<Pose> posesOf(const CraneSimulator& world) {
    std::vector<Pose> poses;
    std::size_t prizes = 0;
    for (const auto& object : world.getFieldObjects()) {
        const auto& body = object->getBody();
        // An object without a body, or whose body is in no world, has no place to be drawn.
        if (!body || !body->world()) continue;
        if (object->kind() == FieldObject::Kind::Prize) {
            // With more than four prizes the pictures start over: the fifth is a bear again.
            const auto name = PRIZE_PICTURES[prizes++ % std::size(PRIZE_PICTURES)];
            poses.push_back(poseOf(*body, std::string("object0@prize_") + name,
                                   FieldObject::PRIZE_IMAGE_W / 120 * object->scale()));
        } else if (object->obstacleId() == FieldObject::OBSTACLE_WITH_ITEM) {
            poses.push_back(
                poseOf(*body, FieldObject::OVAL_PICTURE, FieldObject::PRIZE_IMAGE_W / 120 * object->scale()));
        } else {
            poses.push_back(poseOf(*body, "object0@ob_" + std::to_string(object->obstacleId()),
                                   FieldObject::OBSTACLE_SCALE));
        }
    }
    // The crane goes last, and its arms after its core, because drawFrame adds the pictures in
    // this order and later ones cover earlier ones.
    const auto& crane = *world.getCraneObject();
    poses.push_back(poseOf(*crane.getBodyCraneC(), "crane0@crane_C", CRANE_SCALE));
    poses.push_back(poseOf(*crane.getBodyCraneL(), "crane0@crane_L", CRANE_SCALE));
    poses.push_back(poseOf(*crane.getBodyCraneR(), "crane0@crane_R", CRANE_SCALE));
    return poses;
}

Ref<TextureAtlas> atlas(const std::string& name) {
    const auto path = Folders::package() + "/rsrc/atlas/" + name;
    return TextureAtlas::parse(Texture::fromBitmap(Bitmap::load(path + ".png")),
                               Files::readText(path + ".xml"));
}

Ref<Quad> box(double x, double y, double width, double height, std::uint32_t colour) {
    auto quad = make<Quad>(width, height, colour);
    quad->setPosition(x, y);
    return quad;
}

Ref<Sprite> drawFrame(const Frame& frame, const std::vector<Ref<TextureAtlas>>& atlases) {
    // Searches the atlases in the order given and takes the first match. A name found in none
    // marks the test as failed but still yields an empty texture, so the strip can be finished.
    const auto texture = [&](const std::string& name) -> Ref<Texture> {
        for (const auto& atlas : atlases)
            if (auto found = atlas->texture(name)) return found;
        ADD_FAILURE() << name << " is in no atlas";
        return Texture::empty(8, 8);
    };
    auto machine = make<Sprite>();
    machine->addChild(box(VIEW_X, VIEW_Y, VIEW_W, VIEW_H, AIR));
    // The static bodies of the first machine, as its layout places them.
    machine->addChild(box(-175, 80, 384 * 0.52, 384 * 1.95, WALL));
    // Runs from 935 to about 1100, past the view's right edge at 980; the clip rectangle below
    // cuts it there.
    machine->addChild(box(935, 100, 384 * 0.43, 384 * 1.83, WALL));
    machine->addChild(box(-2, 776, 384 * 2.49, 384 * 0.41, WALL));
    machine->addChild(box(7.48, 761.12, 384 * 0.36, 384 * 0.39, CHUTE));
    auto slope = make<Image>(texture("slope1@back0"));
    // Puts the picture's own point (400, 60), not its centre, at (546, 750).
    slope->setPivotX(400);
    slope->setPivotY(60);
    slope->setPosition(546, 750);
    machine->addChild(slope);
    for (const auto& pose : frame.poses) {
        auto image = make<Image>(texture(pose.picture));
        // A body's position is taken as the middle of its picture, so the pivot has to be the
        // centre.
        image->setPivotX(image->width() / 2);
        image->setPivotY(image->height() / 2);
        image->setScale(pose.scale);
        image->setRotation(pose.rotation);
        image->setPosition(pose.at.x, pose.at.y);
        machine->addChild(image);
    }
    // Shifts the view's corner (-20, 230) to (0, 0), so that the clip rectangle can start at zero.
    // The clip is given in unscaled points, as it belongs to the sprite that carries the scale.
    machine->setPosition(-VIEW_X, -VIEW_Y);
    auto cell = make<Sprite>();
    auto view = make<Sprite>();
    view->addChild(machine);
    view->setScale(CELL_SCALE);
    view->setClipRect(Rectangle{0, 0, VIEW_W, VIEW_H});
    cell->addChild(view);
    auto label =
        make<ColorTextField>(CELL_W, 24, fmt::format("{:.2f} s", frame.seconds), "std_bold", 16, COCOA);
    label->setBasefont("std_bold");
    label->setPosition(0, VIEW_H * CELL_SCALE);
    cell->addChild(label);
    return cell;
}

TEST(Shots, CraneCatchStrip) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    // The simulation first: the harness starts its own services.
    std::vector<Frame> credit;
    ShippedPlay play{1, 0, -1, 1};
    double seconds = 0;
    // Keeps only the frames that are in credit. Time counts from the first of them in steps of
    // 0.016, so the frame at index 100 is labelled 1.60 s. The lambda holds references to credit
    // and seconds, which therefore have to outlive run().
    play.everyFrame = [&](const CraneSimulator& world, bool inCredit) {
        if (!inCredit) return;
        credit.push_back({seconds, posesOf(world)});
        seconds += 0.016;
    };
    const auto outcome = play.run();
    ASSERT_EQ(outcome.mainGot, 1) << "the catch did not reach the chute";
    ASSERT_GE(credit.size(), static_cast<std::size_t>(FRAMES));

    Harness app;
    const std::vector<Ref<TextureAtlas>> atlases = {atlas("crane0"), atlas("object0"), atlas("slope1")};
    const auto sheet = make<Sprite>();
    app.display().stage()->addChild(sheet);
    sheet->addChild(make<Quad>(640, 1136, CREAM));
    for (int i = 0; i < FRAMES; ++i) {
        // Spreads the ten picks evenly, first and last frame included: of 500 frames, i = 1 takes
        // 499 / 9 = 55 and i = 9 takes 499. Multiplying before dividing makes the last pick land
        // exactly on the end, and the minimum of ten frames asserted above keeps the picks
        // distinct.
        const auto& frame = credit[(credit.size() - 1) * i / (FRAMES - 1)];
        auto cell = drawFrame(frame, atlases);
        const int row = i / COLUMNS;
        // The last cell starts at (320, 848) and ends at 1058, within the sheet's height of 1136.
        cell->setPosition((i % COLUMNS) * CELL_W, 8 + row * CELL_H);
        sheet->addChild(cell);
    }
    app.frame();
    const auto shot = app.screenshot();
    for (const auto language : Shots::LANGUAGES) Shots::save(shot, language, "crane-catch");
}

}  // namespace
}  // namespace zubrix
