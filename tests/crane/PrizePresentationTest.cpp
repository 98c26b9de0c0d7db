/*
 * Puts hand-made bodies into the simulator's list of prize objects, so that no physics has to run,
 * then calls `checkPrizeGet` and compares what the scene recorded as shown. A body's `modelId`
 * leads to the grant in `obstacleGrants`, the grant gives the name and the picture, and the
 * follow-up function counts whether the scene went on. Each test builds its own app, since a check
 * empties the list. The cases are a server play, a play on a ticket that suppresses obstacles, and
 * practice.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ItemSceneApp.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/TicketDef.h"
#include "phys/BodyInfo.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/display/TextureAtlas.h"
#include "platform/physics/Body.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

// Ids of items of the kind `TYPE_IN_CRANE`; id 1, for instance, is shown with the atlas picture
// `object0@item_power`.
constexpr std::int32_t POWER = 1;
constexpr std::int32_t QUAKE = 2;
constexpr std::int32_t BOMB = 3;

Ref<ItemParam> grant(std::int32_t kind, std::int32_t id, std::int32_t num) {
    auto param = std::make_shared<ItemParam>();
    param->kind = kind;
    param->id = id;
    param->num = num;
    return param;
}

// Leaves `fieldObject` unset, which is enough for a server play; the practice test fills it in
// afterwards.
Ref<physics::Body> wonBody(std::int32_t modelId, std::int32_t prizeType) {
    auto body = make<physics::Body>();
    BodyInfo info;
    info.modelId = modelId;
    info.prizeType = prizeType;
    body->userData() = info;
    return body;
}

// A server play whose obstacles 11 to 13 carry grants and whose obstacle 14 carries none, with the object
// atlas that the grants' pictures come from.
struct PresentationApp : ItemSceneApp {
    PresentationApp() {
        obstacleGrants = {{11, grant(ItemParam::TYPE_IN_CRANE, POWER, 1)},
                          {12, grant(ItemParam::TYPE_IN_CRANE, QUAKE, 2)},
                          {13, grant(ItemParam::TYPE_IN_CRANE, BOMB, 1)}};
        auto& scene = makeScene();
        const std::string folder = Folders::package() + "/rsrc/atlas/";
        scene.objTexAtlas = TextureAtlas::parse(Texture::fromBitmap(Bitmap::load(folder + "object0.png")),
                                                Files::readText(folder + "object0.xml"));
    }
    // Appends in the order given, so the argument reads as the order of entry, and the last-first
    // expectations rest on that.
    void win(std::vector<Ref<physics::Body>> bodies) {
        for (const auto& body : bodies) itemScene->getSimulator()->getPrizeObjects().push_back(body);
    }
};

TEST(PrizePresentation, ShowsWhatEnteredLastFirstAndLeavesOutTheBombAndThePlainObstacle) {
    PresentationApp app;
    auto& scene = *app.itemScene;
    // Read from the end, 13 gives the bomb item, 12 the quake, 14 has no grant, 30 is a bomb and
    // 11 gives the power item, so three of the five bodies are left to show.
    app.win({wonBody(11, CraneGame2d::PRIZE_TYPE_OBSTACLE), wonBody(30, CraneGame2d::PRIZE_TYPE_BOMB),
             wonBody(14, CraneGame2d::PRIZE_TYPE_OBSTACLE), wonBody(12, CraneGame2d::PRIZE_TYPE_OBSTACLE),
             wonBody(13, CraneGame2d::PRIZE_TYPE_OBSTACLE)});
    int followed = 0;
    scene.checkPrizeGet([&followed] { ++followed; });
    EXPECT_EQ(scene.presentations, 1);
    EXPECT_TRUE(scene.getSimulator()->getPrizeObjects().empty()) << "the list is consumed";
    ASSERT_TRUE(scene.shownNames);
    EXPECT_EQ(*scene.shownNames,
              (std::vector<std::string>{ZubrixUtil::getItemName(ItemParam::TYPE_IN_CRANE, BOMB, 1),
                                        ZubrixUtil::getItemName(ItemParam::TYPE_IN_CRANE, QUAKE, 2),
                                        ZubrixUtil::getItemName(ItemParam::TYPE_IN_CRANE, POWER, 1)}));
    ASSERT_EQ(scene.shownImages.size(), 3u);
    // Pictures run parallel to the names, so index 2 belongs to body 11, the first to enter.
    EXPECT_EQ(scene.shownImages[2], scene.objTexAtlas->texture("object0@item_power"));

    // Nothing to present: the follow-up runs at once.
    followed = 0;
    // The call above emptied the list, so `presentations` stays at 1 while the follow-up runs
    // before this call returns.
    scene.checkPrizeGet([&followed] { ++followed; });
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(scene.presentations, 1);
}

// Body 11 carries a grant and is presented in the test above; here the selected ticket alone keeps
// it out, and the follow-up still has to run.
TEST(PrizePresentation, AFreeUntilWonTicketPresentsNoObstacle) {
    PresentationApp app;
    auto& scene = *app.itemScene;
    scene.selectedTicket = std::make_shared<TicketDef>();
    scene.selectedTicket->type = TicketDef::TYPE_FREE_UNTIL_GET_PRIZE;
    app.win({wonBody(11, CraneGame2d::PRIZE_TYPE_OBSTACLE)});
    int followed = 0;
    scene.checkPrizeGet([&followed] { ++followed; });
    EXPECT_EQ(scene.presentations, 0);
    EXPECT_EQ(followed, 1);
}

// Practice has neither prize pictures nor grants: a prize shows the ground of its colour and an obstacle the
// grey one, both without a name.
TEST(PrizePresentation, PracticeShowsTheColouredGroundsWithoutNames) {
    PresentationApp app;
    auto& scene = *app.itemScene;
    scene.practice = true;
    const auto prize = make<FieldObject>(scene, nullptr, FieldObject::Kind::Prize, PrizeType::SUB, nullptr);
    const auto obstacle =
        make<FieldObject>(scene, nullptr, FieldObject::Kind::Obstacle, PrizeType::OBSTACLE, nullptr);
    // Takes the prize type from the field object, so the body and its object cannot disagree.
    const auto won = [](const Ref<FieldObject>& object, std::int32_t modelId) {
        auto body = wonBody(modelId, object->prizeType());
        // The cast is to a reference, so it changes the info stored in the body; a cast to a value
        // would link only a copy.
        std::any_cast<BodyInfo&>(body->userData()).fieldObject = object;
        return body;
    };
    app.win({won(prize, 1), won(obstacle, 11)});
    scene.checkPrizeGet();
    ASSERT_EQ(scene.shownImages.size(), 2u);
    // The obstacle entered second and therefore comes first, on grey; the `SUB` prize follows on
    // yellow.
    EXPECT_EQ(scene.shownImages[0], scene.objTexAtlas->texture("object0@bg_gray"));
    EXPECT_EQ(scene.shownImages[1], scene.objTexAtlas->texture("object0@bg_yellow"));
    // The list holds one empty name per picture. Obstacle 11 stays nameless although
    // `obstacleGrants` has an entry for it.
    EXPECT_EQ(scene.shownNames, (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace zubrix
