/*
 * Stands in for the display side of the crane game, so that the simulator can run in tests on a
 * clock they control. The constructor draws simple pictures from outlines and fills in a game
 * definition; useShippedArt replaces them with the packaged ones and has to come before
 * buildWorld. runUntil drives everything: it advances the clock, runs the delayed calls that are
 * due and updates the simulator, which calls back into the scene. Those callbacks count events or
 * queue further delayed calls, and playCredit uses the counts to see when a play has ended.
 */
#include "CraneTestScene.h"

#include <algorithm>
#include <cmath>

#include "data/GameSetting.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "data/compati/def/SlopeImageDef.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/CraneObject.h"
#include "platform/core/Services.h"
#include "platform/physics/AlphaView.h"
#include "platform/physics/Body.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Xml.h"

namespace zubrix {

namespace {

// Even-odd test: each edge that crosses the point's height to its right flips the answer.
// Comparing with > at both ends counts a shared corner once and skips level edges, so the division
// is never by zero. An empty polygon gives false, since the loop does not run.
bool inside(const physics::Polygon& polygon, Point point) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto& a = polygon[i];
        const auto& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

physics::Polygon ellipse(double cx, double cy, double rx, double ry) {
    physics::Polygon points;
    constexpr int EDGES = 32;
    for (int i = 0; i < EDGES; ++i) {
        const double a = 2 * 3.141592653589793 * i / EDGES;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

// The left arm's outline relative to the crane, and the picture that carries it at a quarter of its size:
// 196 x 280 pixels drawn 49 x 70 points, centred 30 points left of the crane and 45 below it.
const physics::Polygon LEFT_ARM = {{-27, 10},  {-21, 10},  {-21, 16}, {-45, 54}, {-30, 68},
                                   {-6.5, 76}, {-6.5, 80}, {-33, 75}, {-53, 56}};
constexpr double ARM_PIXELS = 4;

// The origin is the picture's top left corner in points: -30 - 49 / 2 = -54.5 for the left arm, 30
// - 24.5 = 5.5 for the right, and 45 - 35 = 10 downwards. The outline point (-27, 10) becomes
// pixel (110, 0) on the left and its mirror image (86, 0) on the right, and 110 + 86 = 196.
// Mirroring reverses the winding, which inside() does not depend on.
physics::Polygon armPixels(bool left) {
    physics::Polygon pixels;
    for (const auto& p : LEFT_ARM) {
        const double x = left ? p.x : -p.x;
        const double originX = left ? -54.5 : 5.5;
        pixels.push_back({(x - originX) * ARM_PIXELS, (p.y - 10) * ARM_PIXELS});
    }
    return pixels;
}

}  // namespace

CraneTestScene::CraneTestScene() {
    gameDef = std::make_shared<CraneGameDef>();
    gameDef->pushStressSp = 3;
    gameDef->pushStressTime = 20;
    gameDef->slopeDef = std::make_shared<SlopeImageDef>();
    gameDef->slopeDef->imageName = "stage1";
    gameDef->slopeDef->x = 560;
    gameDef->slopeDef->y = 736;
    // The pivot is the middle of the 800 by 80 picture "stage1@back0" added below, so a change to
    // that picture's size has to be matched here.
    gameDef->slopeDef->pivotX = 400;
    gameDef->slopeDef->pivotY = 40;
    posDef = std::make_shared<CraneObjPosDef>();
    posDef->cranex = 400;
    posDef->craney = 300;

    addPicture("crane0@crane_L", 196, 280, {armPixels(true)});
    addPicture("crane0@crane_R", 196, 280, {armPixels(false)});
    addPicture("crane0@crane_C", 400, 272, {physics::rectanglePolygon({0, 0, 400, 272})});
    addPicture("object0@bg_gray", 120, 160, {ellipse(60, 80, 58, 78)});
    addPicture("object0@ob_3", 120, 100, {physics::rectanglePolygon({4, 4, 112, 92})});
    addPicture("object0@ob_7", 100, 100, {ellipse(50, 50, 48, 48)});
    // A ledge the height of the pile's floor, with a lip towards the goal.
    addPicture("stage1@back0", 800, 80, {{{0, 0}, {16, 0}, {16, 20}, {800, 20}, {800, 80}, {0, 80}}});
}

CraneTestScene::~CraneTestScene() {
    // The simulator calls back into this scene, so it is disposed while the scene's members still
    // exist, and before the services are reset.
    if (simulator) simulator->dispose();
    if (shipped) resetServices();
}

void CraneTestScene::addPicture(const std::string& name, int width, int height,
                                const std::vector<physics::Polygon>& opaque) {
    Picture picture{width, height, Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Testing pixel centres keeps outlines on whole numbers unambiguous: the rectangle of
            // "object0@ob_3" spans x 4 to 116, so pixels 4 to 115 are filled, exactly 112 of them.
            const Point centre{x + 0.5, y + 0.5};
            const bool in = std::any_of(opaque.begin(), opaque.end(), [&](const physics::Polygon& polygon) {
                return inside(polygon, centre);
            });
            picture.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)] = in ? 255 : 0;
        }
    }
    pictures[name] = std::move(picture);
}

void CraneTestScene::useShippedArt(int stage) {
    resetServices();
    // Tells the destructor to reset the services again, so that the outlines of the shipped
    // pictures do not reach a later scene that draws its own under the same names.
    shipped = true;
    const auto package = Folders::package() + "/rsrc/";
    const auto id = std::to_string(stage);
    for (const auto& atlas : {std::string("crane0"), std::string("object0"), "slope" + id}) {
        const auto bitmap = Bitmap::load(package + "atlas/" + atlas + ".png");
        const auto pixels = bitmap.bytes();
        for (const auto& region :
             Xml::parse(Files::readText(package + "atlas/" + atlas + ".xml")).children("SubTexture")) {
            const int left = std::stoi(region.attribute("x"));
            const int top = std::stoi(region.attribute("y"));
            Picture picture{std::stoi(region.attribute("width")), std::stoi(region.attribute("height")), {}};
            picture.alpha.reserve(static_cast<std::size_t>(picture.width) * picture.height);
            for (int y = top; y < top + picture.height; ++y) {
                for (int x = left; x < left + picture.width; ++x) {
                    // Rows are stored one after another, so in a bitmap 10 pixels wide the point
                    // (2, 1) is pixel 12. The fourth byte of a pixel is its alpha, the one channel
                    // kept here.
                    const auto at =
                        (static_cast<std::size_t>(y) * bitmap.width() + x) * Bitmap::BYTES_PER_PIXEL;
                    picture.alpha.push_back(pixels[at + 3]);
                }
            }
            pictures[region.attribute("name")] = std::move(picture);
        }
    }
    const auto file = GameSetting::decode(Files::read(package + "setting/0.dat"));
    gameDef = file->craneGameMap.at(stage);
    posDef = file->craneObjPosMap.at(gameDef->posDefID);
}

std::vector<Ref<CraneObjPosData>> CraneTestScene::shippedPrizeRecords(
    const std::function<double()>& spread) const {
    std::vector<Ref<CraneObjPosData>> records;
    if (!posDef || !posDef->prizes) return records;
    for (const auto& place : *posDef->prizes) {
        // With a base of 300, a range of 40 and a spread of 0.5, the prize lands at x 320. Model
        // ids count up from 1 in layout order, and spread is called once per prize in that order,
        // so a seeded generator gives repeatable records.
        auto record =
            prizeRecord(place->basex + spread() * place->rndOffx, place->y,
                        static_cast<std::int8_t>(records.size() + 1), place->scale, place->appearTime);
        record->rot = place->rot;
        record->rotVel = place->rotVel;
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<physics::AlphaView> CraneTestScene::picture(const std::string& name) const {
    const auto found = pictures.find(name);
    if (found == pictures.end()) return std::nullopt;
    return physics::AlphaView(found->second.width, found->second.height, found->second.alpha);
}

Ref<CraneSimulator> CraneTestScene::buildWorld(bool server, int stage) {
    // Set before the simulator is made, which asks for it through isServerMode. The scene keeps
    // the simulator so that runUntil can update it. A test that builds a second world disposes the
    // first one beforehand.
    serverMode = server;
    simulator = make<CraneSimulator>(*this);
    // The placeholder picture is 384 points square; the layouts scale it.
    constexpr double P = 384;
    FieldLayout layout;
    layout.regionLeft = {-175, 80, P * 0.52, P * 1.95};
    layout.regionRight = {stage == 3 ? 986.0 : 935.0, 100, P * 0.43, P * 1.83};
    layout.regionFloor = {-2, 776, P * (stage == 3 ? 2.63 : 2.49), P * 0.41};
    layout.regionGet = {7.48, 761.12, P * 0.36, P * 0.39};
    simulator->setupFloorBody(layout);
    return simulator;
}

void CraneTestScene::delayedCall(double seconds, std::function<void()> callback) {
    const auto due = clock + static_cast<std::int32_t>(std::lround(seconds * 1000));
    // The rising order number settles ties, so calls due at the same millisecond run in the order
    // in which they were queued.
    pending.push_back({due, nextOrder++, std::move(callback)});
}

void CraneTestScene::runDue() {
    // A callback may queue further calls, which can move the elements of pending. So each pass
    // searches afresh for the earliest call, and takes it out of the list before running it. A
    // call queued with no delay during this loop still runs in it.
    for (;;) {
        auto next = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->due <= clock && (next == pending.end() || it->due < next->due ||
                                     (it->due == next->due && it->order < next->order))) {
                next = it;
            }
        }
        if (next == pending.end()) return;
        auto callback = std::move(next->callback);
        pending.erase(next);
        if (callback) callback();
    }
}

void CraneTestScene::playCraneAnimation(const std::string& name, std::function<void()> completed) {
    craneAnimations.push_back(name);
    if (completed) delayedCall(ANIMATION_SECONDS, std::move(completed));
}

void CraneTestScene::playRouletteAnimation(const std::string&, std::function<void()> completed) {
    if (completed) delayedCall(ANIMATION_SECONDS, std::move(completed));
}

void CraneTestScene::playBombAnimation(const std::string&, std::function<void()> completed) {
    if (completed) delayedCall(ANIMATION_SECONDS, std::move(completed));
}

void CraneTestScene::loadPrizePicture(const ServicePrize*, std::int32_t, std::function<void()> ready) {
    // By default the picture is ready before this returns, inside the simulator's own call.
    // Holding the callback lets a test deliver it late, even after the world has gone.
    if (holdPrizePictures) {
        heldPrizePictures.push_back(std::move(ready));
    } else {
        ready();
    }
}

void CraneTestScene::droppedPrize() {
    ++drops;
    // drops counts every report, but the crane hears of the first one in a credit alone.
    // playCredit clears the flag for the next credit.
    if (std::exchange(droppedThisCredit, true)) return;
    if (simulator && simulator->getCraneObject()) simulator->getCraneObject()->prizeDropped();
}

bool CraneTestScene::runUntil(const std::function<bool()>& done, int ms) {
    constexpr int FRAME = 16;
    // Time passes in whole frames, so 100 ms become seven frames, 112 ms. done is first asked
    // after a frame has run, and with ms at 0 nothing runs and the answer is false.
    for (int elapsed = 0; elapsed < ms; elapsed += FRAME) {
        clock += FRAME;
        runDue();
        if (simulator) simulator->update();
        if (onFrame) onFrame();
        if (done()) return true;
    }
    return false;
}

bool CraneTestScene::playCredit(double x, int maxMs) {
    const auto crane = simulator->getCraneObject();
    if (!runUntil([&] { return crane->isControlableState(); }, maxMs)) return false;
    runUntil(
        [&] {
            const double at = crane->getCranePos().x;
            if (at < x - 2) {
                // Releasing first matters because left wins when both directions are held: after
                // an overshoot, a left press still in force would override the right one. Within 2
                // points of x on either side the crane counts as arrived.
                simulator->craneStopOn();
                simulator->craneRightOn();
            } else if (at > x + 2) {
                simulator->craneStopOn();
                simulator->craneLeftOn();
            } else {
                simulator->craneStopOn();
                return true;
            }
            return false;
        },
        maxMs);
    run(64);
    droppedThisCredit = false;
    if (!simulator->craneStartOn()) return false;
    crane->rouletteStart();
    // Comparing with the count from this moment ignores plays that finished in earlier credits.
    const int finished = playsFinished;
    return runUntil([&] { return playsFinished > finished && crane->isControlableState(); }, maxMs);
}

Ref<CraneObjPosData> prizeRecord(double x, double y, std::int8_t mid, double scale, int appearTime) {
    // id, rotation and the rest keep the record's defaults, so a caller that needs them, as the
    // obstacle tests need id, sets them afterwards.
    auto record = std::make_shared<CraneObjPosData>();
    record->type = 1;
    record->x = x;
    record->y = y;
    record->mid = mid;
    record->scale = scale;
    record->appearTime = appearTime;
    return record;
}

}  // namespace zubrix
