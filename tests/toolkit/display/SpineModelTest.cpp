/*
 * Loads small skeletons through the fixture's in-memory source and follows them from the request
 * of their files to their animation and drawing. A load asks for the atlas, the page it names and
 * then the skeleton, and the answers come inside the call or, when `deferred` is set, at
 * answerAll(). Time moves just by advance(), which drives the shared display clock, so bone
 * positions and event times can be worked out from the fixture's skeleton. The last test needs no
 * model and checks the path and text helpers directly.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/skeleton/Bone.h"
#include "toolkit/display/SkeletonAnimation.h"
#include "toolkit/display/SpineModel.h"

namespace zubrix {
namespace {

using spine_fixture::argbAt;

struct SpineModelTest : spine_fixture::SpineTest {
    // Relies on `deferred` being false: the source then answers inside load(), so the returned
    // model already has its skeleton.
    Ref<SpineModel> loaded(const std::string& name = "box-hero") {
        auto model = make<SpineModel>();
        model->load(name, false);
        return model;
    }

    // Bone 0 is the root, the one that "walk_loop" moves. A model whose skeleton has not arrived
    // has nothing to read here.
    static double rootX(SpineModel& model) { return model.skeletonAnimation()->skeleton().bones()[0].x; }
    static void advance(double seconds) { service<DisplayClock>().advanceTime(seconds); }
};

// Records the events that reach the hook for subclasses.
class EventModel : public SpineModel {
public:
    std::vector<std::string> heard;

protected:
    // Builds one string per event: "hit" with "effect:spark,x:10" becomes "hit spark10", and an
    // event without parameters leaves its bare name. at() throws when a key is absent, so events
    // with parameters need both "effect" and "x".
    void processUpdateEvent(const std::string& name,
                            const std::optional<skeleton::Event::Parameters>& parameters) override {
        heard.push_back(name + (parameters ? " " + parameters->at("effect") + parameters->at("x") : ""));
    }
};

TEST_F(SpineModelTest, CachedFilesArriveInsideTheCallAndOnlyShowSetsTheClockGoing) {
    bool called = false;
    const auto model = make<SpineModel>();
    model->load("box-hero", false, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(model->isLoaded());
    EXPECT_EQ(requested, (std::vector<std::string>{"rsrc/spine/box/box-hero.atlas", "rsrc/spine/box/box.png",
                                                   "rsrc/spine/box/box-hero.json"}));

    // Playing without show: visible, but standing still; `state` plays nothing.
    model->setState("jump");
    model->changeAnimation("walk_loop");
    EXPECT_TRUE(model->isShow());
    advance(0.5);
    EXPECT_EQ(rootX(*model), 0);
    EXPECT_EQ(model->state(), "walk_loop");

    model->show();
    // The half second that passed before show() is not made up for: 0.5 s at 10 points a second
    // gives 5, not 10. After hide() the bone keeps that position.
    advance(0.5);
    EXPECT_NEAR(rootX(*model), 5, 1e-9);
    model->hide();
    advance(0.5);
    EXPECT_NEAR(rootX(*model), 5, 1e-9);
    EXPECT_FALSE(model->isShow());
}

TEST_F(SpineModelTest, AShowBeforeTheArrivalWaitsForItAndTheLastArrivalWins) {
    deferred = true;
    const auto model = make<SpineModel>();
    model->load("box-hero", false);
    model->show();
    EXPECT_FALSE(model->isShow());
    // Two loads of the same name are now under way. Both get their answers, but the model must end
    // with one child, so the later skeleton replaces the earlier one instead of joining it.
    model->load("box-hero", false);
    answerAll();
    EXPECT_TRUE(model->isShow());
    EXPECT_EQ(model->numChildren(), 1);
    EXPECT_EQ(model->getAniamtionStates(), (std::vector<std::string>{"walk_loop", "jump"}));
}

TEST_F(SpineModelTest, ASkeletonArrivingForADisposedModelIsDroppedAndItsFilesAreStillFetched) {
    deferred = true;
    bool called = false;
    const auto model = make<SpineModel>();
    model->load("box-hero", false, [&] { called = true; });
    model->show();
    model->dispose();
    // Answers may queue further requests, and answerAll() runs until the queue is empty. All three
    // files are therefore asked for although the model is gone, while the callback stays silent
    // and the clock's juggler ends up empty.
    answerAll();
    EXPECT_FALSE(called);
    EXPECT_FALSE(model->isLoaded());
    EXPECT_EQ(model->numChildren(), 0);
    EXPECT_EQ(requested.size(), 3u);
    EXPECT_EQ(service<DisplayClock>().juggler().size(), 0u);
}

TEST_F(SpineModelTest, ALoadThatCannotCompleteAnswersOnceThroughTheFailureRoad) {
    // Each name breaks the load at another point: "box-missing" has no atlas, "box-bad" names a
    // page outside its folder, "box-blank" names no page, "box-nojson" lacks the skeleton,
    // "box-broken" has a slot without a region in the atlas, and "../up" is no plain name.
    files["rsrc/spine/box/box-bad.atlas"] = "../../secret.png\nsize 16 16\nregion body 0 0 16 16\n";
    files["rsrc/spine/box/box-blank.atlas"] = "\n\n";
    files["rsrc/spine/box/box-nojson.atlas"] = std::string(spine_fixture::ATLAS);
    files["rsrc/spine/box/box-broken.atlas"] = std::string(spine_fixture::ATLAS);
    files["rsrc/spine/box/box-broken.json"] = R"({"slots": {"ghost": {}}})";
    for (const std::string name :
         {"box-missing", "box-bad", "box-blank", "box-nojson", "box-broken", "../up"}) {
        int failures = 0;
        bool called = false;
        const auto model = make<SpineModel>();
        model->load(
            name, false, [&] { called = true; }, [&](const std::string&) { ++failures; });
        EXPECT_EQ(failures, 1) << name;
        EXPECT_FALSE(called) << name;
        EXPECT_FALSE(model->isLoaded()) << name;
    }
    // A skeleton that cannot be read is traced with its file name, and the page path that climbs
    // out of the folder must not even be requested.
    EXPECT_NE(traced.find("box-broken.json"), std::string::npos);
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "rsrc/spine/box/../../secret.png"), 0);
}

TEST_F(SpineModelTest, EntriesReportEventsWithTheirParametersAndEachCompletion) {
    const auto model = make<EventModel>();
    model->load("box-hero", false);
    model->show();
    int jumps = 0;
    int walks = 0;
    model->changeAnimation("jump", true, [&] { ++jumps; });
    // 0.6 s passes both events, at 0.25 and 0.3, and the end at 0.5, but not a second end at 1.0.
    advance(0.6);
    EXPECT_EQ(model->heard, (std::vector<std::string>{"hit spark10", "vibe"}));
    EXPECT_EQ(jumps, 1);

    model->changeAnimation("walk_loop", false, [&] { ++walks; });
    // 2.5 s of a one second animation completes it twice, so the callback runs per pass and not
    // once per call. Stopping halfway through the third pass keeps rounding in the 0.1 steps from
    // changing the count.
    for (int i = 0; i < 25; ++i) advance(0.1);
    EXPECT_EQ(walks, 2);

    // Unknown names change nothing.
    model->changeAnimation("fly");
    model->appendAnimation("");
    EXPECT_EQ(model->state(), "walk_loop");
    EXPECT_FALSE(model->containsAnimation("fly"));
}

TEST_F(SpineModelTest, ModelsOfOneAtlasDrawInOneCallAndASwapShowsTheNewPicture) {
    const auto display = Display::create(SIZE.width, SIZE.height);
    std::vector<Ref<SpineModel>> models;
    for (int i = 0; i < 50; ++i) {
        auto model = loaded();
        model->setPosition(8 + i % 4, 8 + i % 3);
        model->show();
        model->changeAnimation("walk_loop");
        display->stage()->addChild(model);
        models.push_back(model);
    }
    advance(0.1);
    EXPECT_TRUE(display->render());
    // The models share one page texture, which is what lets fifty of them go into a single draw
    // call.
    EXPECT_EQ(display->drawCalls(), 1);

    const auto single = loaded();
    // The picture is centred on the root bone.
    single->setPosition(20, 20);
    const auto frame = make<Sprite>();
    frame->addChild(single);
    Bitmap drawn = Display::drawToBitmap(*frame, 40, 40);
    // The 16 x 16 square centred on (20, 20) covers 12 to 28 in both directions, so (13, 13) is
    // red and (10, 10) stays transparent.
    EXPECT_EQ(argbAt(drawn, 20, 20), 0xFFFF0000u);
    EXPECT_EQ(argbAt(drawn, 13, 13), 0xFFFF0000u);
    EXPECT_EQ(argbAt(drawn, 10, 10) >> 24, 0u);

    // An unknown slot or an unknown third argument leaves the old picture in place and traces the
    // name that was not found.
    single->changeTexture(Texture::fromBitmap(Bitmap(16, 16, 0xFF0000FF)), "nope");
    single->changeTexture(Texture::fromBitmap(Bitmap(16, 16, 0xFF0000FF)), "body", "ghost");
    EXPECT_EQ(argbAt(Display::drawToBitmap(*frame, 40, 40), 20, 20), 0xFFFF0000u);
    EXPECT_NE(traced.find("nope"), std::string::npos);
    EXPECT_NE(traced.find("ghost"), std::string::npos);

    single->changeTexture(Texture::fromBitmap(Bitmap(16, 16, 0xFF0000FF)), "body");
    EXPECT_EQ(argbAt(Display::drawToBitmap(*frame, 40, 40), 20, 20), 0xFF0000FFu);
}

TEST_F(SpineModelTest, PathsFollowTheDashedNameAndPagesTheBlankLines) {
    // The parts before the last dash become folders, and the whole name is the file name: "a-b-c"
    // lies in a/b/. A name without a dash adds no folder.
    EXPECT_EQ(SpineUtil::makePath("crane_game-goal_spine", ".atlas", false),
              "rsrc/spine/crane_game/crane_game-goal_spine.atlas");
    EXPECT_EQ(SpineUtil::makePath("bomb_spine", std::nullopt, false), "rsrc/spine/");
    EXPECT_EQ(SpineUtil::makePath("a-b-c", ".json", false), "rsrc/spine/a/b/a-b-c.json");
    EXPECT_EQ(SpineUtil::makePath("crane-crane", ".atlas", false), "rsrc/spine/crane/crane-crane.atlas");
    // A page name is the first filled line after blank ones, trimmed of spaces and carriage
    // returns. Several blank lines in a row count as one break, and the "size" lines are passed
    // over.
    EXPECT_EQ(SpineUtil::getPageNames("\r\none.png  \r\nsize 1 1\r\n\r\n\r\n two.png\nsize 1 1\n"),
              (std::vector<std::string>{"one.png", "two.png"}));
    EXPECT_EQ(SpineUtil::parsEventString(""), std::nullopt);
    EXPECT_EQ(SpineUtil::parsEventString("fix")->at("fix"), "");
}

}  // namespace
}  // namespace zubrix
