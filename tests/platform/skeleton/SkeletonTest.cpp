/*
 * Poses skeletons and checks the bones' world positions, the quads they draw, and changes of skin
 * or picture. Bone fields are local values, so after changing them a test calls
 * updateWorldTransform before it reads positions or quads; changes to a slot show in the next
 * quads without it. Trace lines are gathered in traced, which lets the tests check the message of
 * a refused call.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/skeleton/Skeleton.h"

namespace zubrix::skeleton {
namespace {

using ::testing::HasSubstr;

constexpr double NEAR = 1e-9;

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, NEAR);
    EXPECT_NEAR(actual.y, expected.y, NEAR);
}

// Corners run top left, top right, bottom right, bottom left. Two of them are built from the two
// points given, so this fits only quads that are not turned.
void expectCorners(const Quad& quad, Point topLeft, Point bottomRight) {
    expectNear(quad.corners[0], topLeft);
    expectNear(quad.corners[1], {bottomRight.x, topLeft.y});
    expectNear(quad.corners[2], bottomRight);
    expectNear(quad.corners[3], {topLeft.x, bottomRight.y});
}

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so it must not be called once the fixture is gone.
        setTraceSink([this](std::string_view line) { traced += std::string(line) + "\n"; });
    }
    void TearDown() override { resetServices(); }

    std::vector<Quad> quadsOf(const Skeleton& skeleton) {
        std::vector<Quad> quads;
        skeleton.appendQuads(quads);
        return quads;
    }

    std::string traced;
};

TEST_F(SkeletonTest, BonesComposeTranslationRotationAndScaleDownTheTree) {
    Skeleton skeleton(fixture::read(fixture::GOAL_SKELETON));
    // The offsets -60 and -70 add up, and y grows downwards, so the head is above the body. No
    // update comes before this: a new skeleton already has its world positions.
    expectNear(skeleton.findBone("head")->worldPosition(), {0, -130});
    EXPECT_EQ(skeleton.findBone("nothing"), nullptr);

    auto& body = *skeleton.findBone("body");
    body.rotation = 90;
    body.scaleY = 2;
    skeleton.updateWorldTransform();
    // Down the body's y, doubled and turned a quarter clockwise: up becomes right.
    expectNear(skeleton.findBone("head")->worldPosition(), {140, -60});
    // The tail lies 40 along the body's x, which scaleY leaves alone. The quarter turn points that
    // way down, so y is -60 + 40.
    expectNear(skeleton.findBone("tail")->worldPosition(), {0, -20});

    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    expectNear(skeleton.findBone("head")->worldPosition(), {0, -130});
}

TEST_F(SkeletonTest, DrawsVisibleAttachmentsInSlotOrderWithTrimmedPicturesInPlace) {
    Skeleton skeleton(fixture::read(fixture::GOAL_SKELETON));
    skeleton.findBone("tail")->rotation = 90;
    skeleton.updateWorldTransform();

    auto quads = quadsOf(skeleton);
    // The glow's alpha is 0.
    ASSERT_EQ(quads.size(), 4u);
    const auto& tail = quads[0];
    EXPECT_EQ(tail.page->name, "goal.png");
    EXPECT_EQ(tail.uv, (Rectangle{246 / 512.0, 2 / 256.0, 60 / 512.0, 110 / 256.0}));
    // Untrimmed 40 x 60 points above and right of the bone; the pixels lie 5 in and 2 down, 30 x 55.
    // The bone turns (x, y) to (-y, x) and stands at (40, -60).
    expectNear(tail.corners[0], {40 + 58, -60 + 5});
    // Unturned, this corner is at (5 + 30, -58 + 55) = (35, -3) from the bone, and the turn makes
    // that (3, 35). The anchor [0, 1] puts the picture's bottom left on the bone, hence the
    // negative y.
    expectNear(tail.corners[2], {40 + 3, -60 + 35});
    // 240 x 200 pixels at scale 2 make 120 x 100, centred on the body at (0, -60), as the anchor
    // is the middle unless written.
    expectCorners(quads[1], {-60, -110}, {60, -10});
    EXPECT_EQ(quads[3].page->name, "goal2.png");
    // The head is at y -130 and the slot 6 above it, so the 40 x 20 picture is centred on -136.
    expectCorners(quads[3], {-20, -146}, {20, -126});
    EXPECT_EQ(quads[3].blend, BlendMode::Normal);

    auto& glow = *skeleton.findSlot("glow");
    glow.alpha = 0.5;
    glow.color = 0xFF8000;
    // An empty slot draws nothing. One quad goes as the glow's comes, so the count is 4 again with
    // the glow last.
    skeleton.findSlot("body")->attachment = nullptr;
    quads = quadsOf(skeleton);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[3].blend, BlendMode::Add);
    EXPECT_EQ(quads[3].color, 0xFF8000u);
    EXPECT_EQ(quads[3].alpha, 0.5);
    // A star of 32 pixels at scale 2 is 64 wide, centred on the root.
    expectCorners(quads[3], {-32, -32}, {32, 32});
}

TEST_F(SkeletonTest, SkinsFallBackOnTheDefaultAndAnUnknownOneChangesNothing) {
    const auto data = fixture::read(R"({
      "slots": {"eyes": {"attachments": {"eyes_open": {}}}, "body": {}},
      "skins": {"winter": {"eyes": {"eyes_open": {"image": "eyes_shut", "opacity": 0.5}}}}
    })");
    Skeleton skeleton(data);
    EXPECT_TRUE(skeleton.setSkin("winter"));
    // The shown attachments change with the skin at once. winter has an entry only for eyes, so
    // body comes from the default skin.
    EXPECT_EQ(skeleton.slots()[0].attachment->region->name, "eyes_shut");
    EXPECT_EQ(skeleton.slots()[1].attachment->region->name, "body");

    EXPECT_FALSE(skeleton.setSkin("summer"));
    EXPECT_THAT(traced, HasSubstr("test.json: no skin \"summer\""));
    EXPECT_EQ(skeleton.skin()->name, "winter");
    EXPECT_TRUE(skeleton.setSkin("default"));
    EXPECT_EQ(skeleton.slots()[0].attachment->region->name, "eyes_open");
}

TEST_F(SkeletonTest, ASwappedPictureKeepsThePlaceAndItsSizeOnlyWhenAsked) {
    const auto data = fixture::read(R"({
      "bones": {"head": {"y": -100}},
      "slots": {
        "eyes": {"bone": "head", "anchor": [0, 0], "opacity": 0.5, "attachments": {"eyes_open": {"x": 10}}},
        "prize": {"image": null}
      }
    })");
    Skeleton skeleton(data);
    const Skeleton untouched(data);
    const auto page = std::make_shared<const Page>(Page{"prize_1.png", 64, 32});

    // The last argument keeps the size of the old picture, so the 64 x 32 page is drawn as 40 x
    // 20. The anchor [0, 0] puts its top left on the head, moved by the attachment's x of 10.
    EXPECT_TRUE(skeleton.setRegion("eyes", "eyes_open", Region::whole(page), true));
    auto quads = quadsOf(skeleton);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].page, page.get());
    EXPECT_EQ(quads[0].uv, (Rectangle{0, 0, 1, 1}));
    EXPECT_EQ(quads[0].alpha, 0.5);
    expectCorners(quads[0], {10, -100}, {50, -80});

    EXPECT_TRUE(skeleton.setRegion("eyes", "eyes_open", Region::whole(page)));
    // Without that argument the new picture brings its own size: 10 + 64 = 74 and -100 + 32 = -68.
    expectCorners(quadsOf(skeleton)[0], {10, -100}, {74, -68});
    EXPECT_TRUE(skeleton.setRegion("prize", "prize", Region::whole(page)));
    EXPECT_EQ(quadsOf(skeleton).size(), 2u);
    // Both skeletons share the same data, so a swap has to stay in the one it was made on and
    // never reach the shared attachments.
    EXPECT_EQ(quadsOf(untouched).size(), 1u);
    EXPECT_EQ(quadsOf(untouched)[0].page->name, "goal2.png");

    const auto before = skeleton.slots()[0].attachment;
    // One call fails on the slot and the other on the attachment. Each leaves its own trace, and
    // the slot still points to the very same attachment as before.
    EXPECT_FALSE(skeleton.setRegion("nose", "eyes_open", Region::whole(page)));
    EXPECT_FALSE(skeleton.setRegion("eyes", "eyes_wide", Region::whole(page)));
    EXPECT_EQ(skeleton.findAttachment("eyes", "eyes_wide"), nullptr);
    EXPECT_EQ(skeleton.slots()[0].attachment, before);
    EXPECT_THAT(traced, HasSubstr("no slot \"nose\""));
    EXPECT_THAT(traced, HasSubstr("no attachment \"eyes_wide\" in the slot \"eyes\""));
    // A swap survives the setup pose.
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.slots()[0].attachment->region->page, page);
}

}  // namespace
}  // namespace zubrix::skeleton
