/*
 * Drives a ParticleSystem by hand and checks births, deaths, motion, repeatability and following.
 * The tests make a system from a small config, start it or call burst, advance the time and read
 * the particle list. Random seeds are fixed, so a run can be repeated. Completions are counted in
 * the fixture, where the connected lambda and the test bodies share the number.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/display/TweenFixture.h"
#include "platform/particles/ParticleSystem.h"

namespace zubrix {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void TearDown() override { resetServices(); }

    static Ref<ParticleSystem> system(double rate, double life, int max = 500) {
        EmitterConfig config;
        config.texture = "dot.png";
        config.rate = rate;
        config.life = {life, 0};
        config.max = max;
        return make<ParticleSystem>(config, 7);
    }

    // Counts the completions of a system.
    int watch(ParticleSystem& particles) {
        particles.completed().connect(listener.get(), [this] { ++completions; });
        return completions;
    }

    // An eighth of a second is exact in binary, so eight frames add up to exactly 1 and a rate of
    // 8 gives one birth a frame without drift.
    static constexpr double FRAME = 0.125;
    Ref<Object> listener = make<Object>();
    int completions = 0;
};

TEST_F(ParticleSystemTest, BirthsFollowTheRateAndParticlesLiveTheirLife) {
    const auto particles = system(8, 1);
    watch(*particles);
    particles->start(1.5);
    // One birth a frame; the first one dies at its eighth frame, so eight are alive from then on.
    for (int frame = 1; frame <= 20; ++frame) {
        particles->advanceTime(FRAME);
        // Births end with frame 12, as 1.5 / 0.125 = 12. After that one particle dies a frame: 7
        // are left at frame 13 and none at frame 20, when completion is reported.
        const auto expected =
            static_cast<std::size_t>(frame <= 12 ? std::min(frame, 8) : std::max(20 - frame, 0));
        ASSERT_EQ(particles->particles().size(), expected) << "frame " << frame;
        EXPECT_EQ(particles->isEmitting(), frame < 12) << "frame " << frame;
        EXPECT_EQ(completions, frame >= 20 ? 1 : 0) << "frame " << frame;
    }
    particles->advanceTime(FRAME);
    EXPECT_EQ(completions, 1);
}

TEST_F(ParticleSystemTest, MaxCapsBirthsAndBurstsAndClearingCompletesAtOnce) {
    // A frame is due 80 * 0.125 = 10 births, but with 3 alive from the burst there is room for 2
    // under the max of 5. The burst size is set before start, which fires it.
    const auto particles = system(80, 1, 5);
    particles->config().burst = 3;
    watch(*particles);
    particles->start();
    EXPECT_EQ(particles->particles().size(), 3);
    particles->advanceTime(FRAME);
    EXPECT_EQ(particles->particles().size(), 5);
    particles->burst(10);
    EXPECT_EQ(particles->particles().size(), 5);

    // A plain stop leaves the living particles, so completion waits. With true they are cleared
    // and completion is reported at once; a second call must not report it again.
    particles->stop();
    particles->advanceTime(FRAME);
    EXPECT_EQ(particles->particles().size(), 5);
    EXPECT_EQ(completions, 0);
    particles->stop(true);
    EXPECT_TRUE(particles->particles().empty());
    EXPECT_EQ(completions, 1);
    particles->stop(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(ParticleSystemTest, AParticleMovesSpinsAndChangesOverItsLife) {
    const auto particles = system(0, 2);
    auto& config = particles->config();
    config.speed = {100, 0};
    config.direction = {0, 0};
    config.gravityY = 100;
    config.spin = {90, 0};
    config.startSize = 10;
    config.endSize = 30;
    config.startColor = 0x000000;
    config.endColor = 0xFFFF00;
    particles->setEmitterPosition({5, 5});
    particles->burst(1);
    particles->advanceTime(1);

    // One step of 1 is half the life of 2. Gravity changes the velocity before the move, so y = 5
    // + 100 * 1 = 105 and not the 55 of an exact fall. Size is midway at 20, and a channel going
    // from 0 to 255 is 127.5, rounded to 128 or 0x80. Alpha comes from the config's defaults.
    const auto& particle = particles->particles().at(0);
    EXPECT_EQ(particle.x, 105);
    EXPECT_EQ(particle.y, 105);
    EXPECT_EQ(particle.rotation, 90);
    EXPECT_EQ(particle.size, 20);
    EXPECT_EQ(particle.color, 0x808000);
    EXPECT_EQ(particle.alpha, 0.5);
}

TEST_F(ParticleSystemTest, ASeedGivesTheSameParticlesWithinTheirSpreads) {
    const auto spread = [](std::uint32_t seed) {
        EmitterConfig config;
        config.texture = "dot.png";
        config.areaWidth = 20;
        config.life = {1, 0.5};
        config.speed = {0, 0};
        auto particles = make<ParticleSystem>(config, seed);
        particles->burst(50);
        return particles;
    };
    const auto first = spread(3);
    const auto again = spread(3);
    const auto other = spread(4);
    bool differs = false;
    for (std::size_t index = 0; index < 50; ++index) {
        const auto& particle = first->particles()[index];
        EXPECT_EQ(particle.x, again->particles()[index].x);
        EXPECT_EQ(particle.life, again->particles()[index].life);
        // One differing life among the 50 is enough, since two seeds may agree on a single
        // particle.
        differs |= particle.life != other->particles()[index].life;
        EXPECT_GE(particle.x, -10);
        EXPECT_LE(particle.x, 10);
        EXPECT_GE(particle.life, 0.5);
        EXPECT_LE(particle.life, 1.5);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, TheEmitterFollowsAnObjectWhileItLives) {
    const auto particles = system(8, 10);
    const auto box = make<testing::Box>();
    box->values["x"] = 30;
    box->values["y"] = -4;
    particles->follow(box);
    particles->start();
    particles->advanceTime(FRAME);
    // No frame runs between this move and the disposal, so the emitter must stay at 30. The local
    // Ref still holds the box: it is the disposal that ends the following.
    box->values["x"] = 50;
    box->dispose();
    particles->advanceTime(FRAME);
    EXPECT_EQ(particles->emitterPosition(), (Point{30, -4}));
    EXPECT_EQ(particles->particles().back().x, 30);
    EXPECT_EQ(particles->particles().back().y, -4);

    particles->follow(box, [](const Object&) { return Point{1, 2}; });
    // Clearing the target must drop the position function with it, or the next frame would move
    // the emitter to (1, 2).
    particles->follow(nullptr);
    particles->setEmitterPosition({7, 7});
    particles->advanceTime(FRAME);
    EXPECT_EQ(particles->emitterPosition(), (Point{7, 7}));
}

}  // namespace
}  // namespace zubrix
