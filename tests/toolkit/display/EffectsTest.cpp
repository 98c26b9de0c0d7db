/*
 * Plays the toolkit's effects on a small stage: particles, effect players that show their entries
 * by a timeline, the pool that hands players out, and cut-scenes driven by the events of a
 * skeleton. Particle and skeleton files come from maps in the fixture, and their answers can be
 * held back, so that a test decides whether data arrives before or after an effect is shown.
 * Effects move only when a test advances the display clock. Many tests end by looking at the
 * clock's size, because an effect left on it would go on running after its end.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/Bone.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/EffectPlayer.h"
#include "toolkit/display/EffectPlayerManager.h"
#include "toolkit/display/EffectPlayerWrapper.h"
#include "toolkit/display/Particle.h"
#include "toolkit/display/ParticleView.h"
#include "toolkit/display/SkeletonAnimation.h"
#include "toolkit/display/SpineEffect.h"
#include "toolkit/display/SpineSkit.h"

namespace zubrix {
namespace {

// A spark a tenth of a second long, ten a second, from a 4 x 4 texture drawn 8 points wide.
constexpr std::string_view SPARK = R"(<emitter>
  <texture name="spark.png"/>
  <emit rate="10" max="50"/>
  <life value="0.1"/>
  <size start="8" end="8"/>
</emitter>)";

// The skeleton of a cut-scene: its root walks right, and "attack" starts an effect over the root, swaps a
// texture and ends the scene.
constexpr std::string_view SKIT = R"({
  "slots": {"body": {}},
  "animations": {
    "attack": {
      "ease": "linear",
      "duration": 2,
      "bones": {"root": {"move": [[0, 0, 0], [2, 20, 0]]}},
      "events": [[0.5, "hit_effect", "effect:spark,bone:root,x:10"], [0.6, "enemy1", "slot:body"],
                 [0.7, "enemy0", "slot:body"], [1.5, "finish"]]
    },
    "hurt": {"duration": 1, "events": [[0.1, "damagepop", "bone:root"], [0.2, "damagepop", "bone:root"]]}
  }
})";

struct EffectsTest : spine_fixture::SpineTest {
    Ref<Stage> stage = make<Stage>(100, 100);
    // The clock's size tells a test how many animations are still running. The reference is taken
    // when the fixture is built, so the clock service must not be replaced during a test.
    Juggler& clock = service<DisplayClock>().juggler();
    // Particle files that the loader answers; those held back wait for answerParticles().
    std::map<std::string, std::string> particleFiles{{"rsrc/particle/spark.pex", std::string(SPARK)}};
    std::vector<std::function<void()>> particleAnswers;
    bool holdParticles = false;

    void SetUp() override {
        SpineTest::SetUp();
        // Loading box-skit reads this atlas and the skeleton file next to it, both in the folder
        // box.
        files["rsrc/spine/box/box-skit.atlas"] = std::string(spine_fixture::ATLAS);
        files["rsrc/spine/box/box-skit.json"] = std::string(SKIT);
        ParticleSource source;
        source.loadParticle = [this](const std::string& path,
                                     std::function<void(std::optional<std::string>, Ref<Texture>)> answer) {
            const std::string key = "rsrc/particle/" + path;
            const auto found = particleFiles.find(key);
            // Stays empty when the path has no file. The answer is given all the same, which is
            // how a test plays a failed load.
            std::optional<std::string> xml;
            if (found != particleFiles.end()) xml = found->second;
            // The reply holds its own copies of the callback, the text and the texture, since it
            // may run long after this call has returned.
            auto reply = [answer, xml, texture = Texture::fromBitmap(Bitmap(4, 4, 0xFFFFFFFF))] {
                answer(xml, texture);
            };
            if (holdParticles) {
                particleAnswers.push_back(reply);
            } else {
                reply();
            }
        };
        Particle::setSource(std::move(source));
    }

    void answerParticles() {
        // The list is emptied before the loop starts, so an answer that asks for another particle
        // adds to the new list and not to the one being walked.
        for (auto& answer : std::exchange(particleAnswers, {})) answer();
    }

    // Several short steps differ from one long one, as the effects get a frame to react after
    // each.
    static void advance(double seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) service<DisplayClock>().advanceTime(seconds);
    }

    // A player with one child entry of that kind, as a layout element sets it up.
    static Json element(const std::string& name, Json effectData) {
        // The player finds the display object of an entry by params.name, so that name has to
        // match the setName of one of its children.
        return Json{
            {"children", Json::array({Json{{"params", {{"name", name}}}, {"effectData", effectData}}})}};
    }
};

TEST_F(EffectsTest, AParticleDrawsItsParticlesAsQuadsAndReportsItsRemovalOnceTheLastHasGone) {
    const auto particle = make<Particle>();
    particle->setParticleName("spark");
    EXPECT_TRUE(particle->isLoaded());
    particle->show();
    ASSERT_TRUE(particle->isRunning());
    advance(0.05, 4);
    // Ten particles a second that live a tenth of a second each leave one alive at a time.
    EXPECT_EQ(particle->runningView()->numQuads(), 1);
    // The width is the 8 points set in the particle file, not the 4 of the texture.
    EXPECT_EQ(particle->runningView()->boundsIn(particle.get()).width, 8);

    int removed = 0;
    particle->setRemoveCallback([&] { ++removed; });
    particle->hide();
    EXPECT_EQ(removed, 0);
    // Hiding only stops new particles; 0.2 seconds outlast the 0.1 that the last one can live, and
    // then the removal is reported.
    advance(0.2);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(particle->isRunning());
    EXPECT_EQ(particle->numChildren(), 0);

    // Clearing removes at once; disposal takes a running system off the clock.
    particle->setClearParticle(true);
    particle->show();
    particle->setRemoveCallback([&] { ++removed; });
    particle->hide();
    EXPECT_EQ(removed, 2);
    particle->show();
    particle->dispose();
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(EffectsTest, AParticleThatCannotLoadCountsAsLoadedAndShowsNothing) {
    const auto particle = make<Particle>();
    particle->setParticleName("ghost");
    // Loaded means here that an answer came, not that it was a good one. A player that waits for
    // its particles would otherwise never start.
    EXPECT_TRUE(particle->isLoaded());
    particle->show();
    EXPECT_FALSE(particle->isRunning());
    EXPECT_NE(traced.find("loading data failed : ghost"), std::string::npos);
    EXPECT_NE(traced.find("data not loaded"), std::string::npos);

    // Shown before its answer came, it starts when the answer comes.
    holdParticles = true;
    const auto later = make<Particle>();
    later->setAutoStart(true);
    later->setParticleName("spark");
    EXPECT_FALSE(later->isRunning());
    answerParticles();
    EXPECT_TRUE(later->isRunning());
}

TEST_F(EffectsTest, AnImageEntryShowsAndHidesOnTimeAndThePlayerThenLeavesItsParent) {
    const auto player = make<EffectPlayer>();
    const auto image = make<Image>(page);
    image->setName("flash");
    image->setVisible(false);
    player->addChild(image);
    player->setup(element("flash", {{"appearTime", 1}, {"disappearTime", 2}}));
    stage->addChild(player);

    player->start();
    // The first frame only starts the timeline at 0, so after two steps of 0.5 it stands at 0.5
    // and the image is still hidden. The third step brings it to 1, where the image appears, and
    // the fifth to 2, where it goes.
    advance(0.5, 2);
    EXPECT_FALSE(image->isVisible());
    advance(0.5);
    EXPECT_TRUE(image->isVisible());
    advance(0.5, 2);
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_TRUE(player->isDisposed());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(EffectsTest, AnEntryWithFinishTweensHidesOnlyOnceTheyHaveEnded) {
    // The layout tweens as the app runs them: a start answers whether any began, and their end comes later.
    std::vector<std::string> started;
    std::function<void()> finished;
    ToolkitServices services;
    services.startTween = [&](DisplayObject&, std::string_view tween, std::function<void()> ended) {
        started.emplace_back(tween);
        // Only the end of the finish tweens is kept, and the test calls it by hand; the start
        // tweens are never reported as ended.
        if (tween == "finish") finished = std::move(ended);
        // True says that a tween has begun, so the entry has to wait for its end before it hides.
        return true;
    };
    VeskGlobal::bind(std::move(services));

    const auto player = make<EffectPlayer>();
    const auto image = make<Image>(page);
    image->setName("flash");
    player->addChild(image);
    Json layout = element("flash", {{"appearTime", 0}, {"disappearTime", 0.2}});
    layout["children"][0]["tweenData"] = Json::array({{{"twname", "start"}}, {{"twname", "finish"}}});
    player->setup(layout);
    stage->addChild(player);

    player->start();
    // Four steps put the timeline at about 0.3, past the disappear time of 0.2. The finish tween
    // has been asked for by then, but the image stays until its end is reported.
    advance(0.1, 4);
    EXPECT_EQ(started, (std::vector<std::string>{"start", "finish"}));
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(player->parent(), stage.get());
    ASSERT_TRUE(finished);
    finished();
    EXPECT_FALSE(image->isVisible());
    EXPECT_TRUE(player->isDisposed());

    // Forced to end while its finish tweens run, it ends once, and their late end changes nothing.
    const auto again = make<EffectPlayer>();
    const auto flash = make<Image>(page);
    flash->setName("flash");
    again->addChild(flash);
    again->setup(layout);
    stage->addChild(again);
    again->start();
    advance(0.1, 4);
    again->removeFromParent();
    EXPECT_TRUE(again->isDisposed());
    // Made visible by hand, so that a late end which still hid the image would be noticed.
    flash->setVisible(true);
    // By now this holds the callback of the second player, which replaced the first one's when its
    // finish tween started.
    finished();
    EXPECT_TRUE(flash->isVisible());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(EffectsTest, ThePlayerWaitsForALoadingParticleAndEndsAlsoWhenItFailedOrIsNested) {
    holdParticles = true;
    // With the file gone, the answer held back will carry no text, so the load fails when it is
    // released.
    particleFiles.erase("rsrc/particle/spark.pex");
    const auto player = make<EffectPlayer>();
    const auto particle = make<Particle>();
    // The name ties the particle to its layout entry, the particle name chooses its file; they are
    // equal here but serve different ends.
    particle->setName("spark");
    particle->setParticleName("spark");
    player->addChild(particle);

    // A nested player with an image entry of its own.
    const auto nested = make<EffectPlayer>();
    nested->setName("inner");
    const auto image = make<Image>(page);
    image->setName("flash");
    nested->addChild(image);
    player->addChild(nested);

    Json layout = element("spark", {{"appearTime", 0}, {"disappearTime", 0.5}});
    Json inner = element("flash", {{"appearTime", 0}, {"disappearTime", 0.5}});
    // The nested player's whole layout serves as an entry of the outer one, and this name lets the
    // outer player find the child it belongs to.
    inner["params"] = {{"name", "inner"}};
    layout["children"].push_back(inner);
    player->setup(layout);
    stage->addChild(player);

    player->start();
    advance(0.1, 3);
    // Three frames have passed and the timeline has not begun, because one particle is still
    // loading.
    EXPECT_FALSE(player->isPlaying());
    // The load fails: the entry counts as loaded, the timeline starts at the next frame from 0.
    answerParticles();
    advance(0.1);
    EXPECT_TRUE(player->isPlaying());
    // Six steps from 0 reach about 0.6, past the 0.5 at which both the failed particle and the
    // nested image end.
    advance(0.1, 6);
    EXPECT_TRUE(player->isDisposed());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(EffectsTest, ALoopingEntryComesBackAndOnlyFinishAllOrRemovalEndsThePlayer) {
    const auto player = make<EffectPlayer>("glow", true);
    const auto image = make<Image>(page);
    image->setName("flash");
    player->addChild(image);
    player->setup(element("flash", {{"appearTime", 0.2}, {"disappearTime", 0.4}, {"loop", true}}));
    stage->addChild(player);
    player->start();
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        const bool before = image->isVisible();
        // Hidden by hand before each step, so the image is visible afterwards only if the player
        // showed it in that very step. The state before is read first, so that an image shown in
        // two steps running counts once.
        image->setVisible(false);
        advance(0.1);
        if (image->isVisible() && !before) ++shown;
    }
    // Twenty steps make 2 seconds and a round takes 0.4, so four showings fit even if each restart
    // costs a frame.
    EXPECT_GE(shown, 4);
    EXPECT_TRUE(player->isPlaying());

    // Caching on: taken off the stage, it ends and is kept for another start.
    player->removeFromParent();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isDisposed());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(EffectsTest, TheManagerHandsOutPooledPlayersFirstAndWrapsOneWhoseLayoutComesLater) {
    std::vector<std::function<void()>> layoutAnswers;
    bool layoutLater = false;
    EffectPlayerManager::setLayoutSource([&](const std::string&, auto answer) {
        auto reply = [answer] {
            const auto root = make<Sprite>();
            const auto player = make<EffectPlayer>();
            const auto image = make<Image>(Texture::empty(4, 4));
            image->setName("flash");
            player->addChild(image);
            root->addChild(player);
            // The element is wrapped in one more level of children, matching the root sprite that
            // holds the player.
            auto layout = std::make_shared<const Json>(Json{
                {"children", Json::array({element("flash", {{"appearTime", 0}, {"disappearTime", 0.1}})})}});
            answer(root, layout);
        };
        if (layoutLater) {
            layoutAnswers.push_back(reply);
        } else {
            reply();
        }
    });
    const auto pooled = make<EffectPlayer>("burst", true);
    EffectPlayerManager::releaseEffectPlayer(pooled);
    EXPECT_EQ(EffectPlayerManager::acquireEffectPlayer("burst", false), pooled);
    // The pool had one player, and that is handed out, so this one is built from the layout.
    const auto built = EffectPlayerManager::acquireEffectPlayer("burst", false);
    ASSERT_TRUE(built);
    EXPECT_NE(built, pooled);
    EXPECT_EQ(built->entries().size(), 1u);

    layoutLater = true;
    int loaded = 0;
    // While the layout is still on its way, the manager returns a wrapper at once. The caller can
    // place and start it like a player, and the callback reports when the real one is there.
    const auto wrapper = as<EffectPlayerWrapper>(EffectPlayerManager::acquireEffectPlayer(
        "burst", false, [&](const Ref<EffectPlayer>&) { ++loaded; }));
    ASSERT_TRUE(wrapper);
    stage->addChild(wrapper);
    // Started before it has any content: the wrapper has to remember this and start the player
    // once it arrives.
    wrapper->start();
    for (auto& answer : layoutAnswers) answer();
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(wrapper->content());
    EXPECT_TRUE(wrapper->content()->isPlaying());
    advance(0.1, 3);
    EXPECT_TRUE(wrapper->content()->isDisposed());
    // The ended player has left the wrapper's children, though content() still reaches it for the
    // check above.
    EXPECT_EQ(wrapper->numChildren(), 0);
}

TEST_F(EffectsTest, ACutScenesEventsStartAnEffectThatFollowsItsBoneSwapAndFinish) {
    const auto skit = make<SpineSkit>();
    const auto effect = make<SpineEffect>();
    effect->setName("spark");
    // The scene's hit event names its effect as spark and looks it up among the skit's children by
    // that name.
    skit->addChild(effect);
    effect->setResourceName("box-hero");
    // One texture for swapping is given, while the scene fires enemy1 at 0.6 and enemy0 at 0.7
    // seconds.
    skit->setChangeTextures(Texture::fromBitmap(Bitmap(16, 16, 0xFF0000FF)));
    bool arrived = false;
    skit->load("box-skit", false, [&] { arrived = true; });
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(skit->isLoaded());
    stage->addChild(skit);
    skit->setState("attack");
    skit->show();

    // Just past the hit event at 0.5. The root walks 20 points in 2 seconds, so it has moved 5.5
    // by now, and the effect stands 10 further on, as the event's x asks.
    advance(0.55);
    EXPECT_TRUE(effect->isShowing());
    const double boneX = skit->getSkeletonAnimation()->skeleton().bones()[0].worldPosition().x;
    EXPECT_NEAR(effect->x(), boneX + 10, 1e-9);
    advance(0.25);
    // It follows the bone, 10 points to its right.
    EXPECT_NEAR(effect->x(), skit->getSkeletonAnimation()->skeleton().bones()[0].worldPosition().x + 10,
                1e-9);
    EXPECT_NE(traced.find("event enemy1"), std::string::npos);

    // This makes 1.8 seconds, past the finish event at 1.5 but short of the animation's 2, so it
    // is the event that ends the scene.
    advance(1);
    EXPECT_TRUE(skit->isDisposed());
    EXPECT_EQ(skit->parent(), nullptr);
    EXPECT_FALSE(effect->isShowing());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(EffectsTest, DamagePopUpsShowOverTheirBoneAtLeastTheirIntervalApart) {
    std::vector<int> amounts;
    SpineSkit::setDamagePopupMaker([&](int amount) {
        amounts.push_back(amount);
        return make<Sprite>();
    });
    const auto skit = make<SpineSkit>();
    skit->load("box-skit", false);
    skit->setDamagePopAmounts({100});
    skit->setState("hurt");
    skit->show();
    advance(0.25);
    // Both events have fired, at 0.1 and 0.2, but only one amount was given, so the second pop-up
    // is made with 0.
    EXPECT_EQ(amounts, (std::vector<int>{100, 0}));
    // The skeleton and the two pop-ups. The second is already a child, though it stays hidden
    // until its turn.
    ASSERT_EQ(skit->numChildren(), 3);
    const auto first = skit->childAt(1);
    const auto second = skit->childAt(2);
    EXPECT_EQ(first->y(), -SpineSkit::DAMAGE_POPUP_RISE);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    // At 0.55 seconds the second pop-up still waits and at 0.75 it shows, although its event came
    // at 0.2: it is held back by the first one.
    advance(0.1, 3);
    EXPECT_FALSE(second->isVisible());
    advance(0.1, 2);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(EffectsTest, DisposalTakesACutSceneOffTheClockAndALateSkeletonIsDropped) {
    const auto skit = make<SpineSkit>();
    skit->load("box-skit", false);
    skit->setState("attack");
    skit->show();
    // A showing scene keeps two animations on the clock, and disposal has to take off both.
    EXPECT_EQ(clock.size(), 2u);
    skit->dispose();
    EXPECT_EQ(clock.size(), 0u);

    deferred = true;
    bool called = false;
    const auto late = make<SpineSkit>();
    late->load("box-skit", false, [&] { called = true; });
    late->show();
    late->dispose();
    answerAll();
    // The skeleton reaches a scene that has already been disposed. The callback must not run and
    // nothing may join the clock, since no later disposal would take it off again.
    EXPECT_FALSE(called);
    EXPECT_EQ(clock.size(), 0u);
}

}  // namespace
}  // namespace zubrix
