#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/display/Advancing.h"
#include "platform/particles/EmitterConfig.h"

namespace zubrix {

// The simulation of one particle emitter, apart from drawing: a scheduler advances it, and the display
// layer draws particles() as quads of the config's one texture, the first lowest.
//
// What a caller can rely on:
// - Births follow the rate exactly over time, never more than `max` alive at once; a birth that finds the
//   system full is dropped, not postponed.
// - A particle lives its drawn life: it is gone at the first advance that takes its age to its life.
// - completed() is emitted once each time the system falls idle, not emitting and with no particle alive:
//   when the last particle dies after stop() or after the emitting time, and inside stop(true).
// - The same seed and the same advances give the same particles.
class ParticleSystem : public Object, public Advancing {
public:
    struct Particle {
        // Where the display layer draws it: the centre, degrees clockwise, width, 0xRRGGBB and alpha.
        double x = 0;
        double y = 0;
        double rotation = 0;
        double size = 0;
        std::uint32_t color = 0;
        double alpha = 1;

        double velocityX = 0;
        double velocityY = 0;
        double spin = 0;
        double startSize = 0;
        double endSize = 0;
        double age = 0;
        double life = 0;
    };

    static constexpr double ENDLESS = std::numeric_limits<double>::infinity();

    explicit ParticleSystem(EmitterConfig config, std::uint32_t seed = std::random_device()())
        : config_(std::move(config)), random(seed) {}

    // May be changed at any time. New values reach the particles born from then on; colours, alphas and
    // gravity reach the living too.
    EmitterConfig& config() { return config_; }
    const EmitterConfig& config() const { return config_; }

    // Emits for `duration` seconds, after a burst of the config's `burst` particles.
    void start(double duration = ENDLESS);
    // Ends the emitting; the living particles live out their lives unless `clear`.
    void stop(bool clear = false);
    // Adds up to `count` particles at once, emitting or not.
    void burst(int count);
    bool isEmitting() const { return emitTime > 0; }

    Point emitterPosition() const { return position; }
    void setEmitterPosition(Point point) { position = point; }
    // From here on the emitter stands where `locate` finds the object, read at each advance, until the
    // object is disposed or gone; then it stays at the last place found. Without `locate`, the object's
    // "x" and "y" properties are read when it is Tweenable. Null stops following.
    void follow(const Ref<Object>& object, std::function<Point(const Object&)> locate = nullptr);

    const std::vector<Particle>& particles() const { return particles_; }

    Signal<>& completed() { return completed_; }

    void advanceTime(double seconds) override;

private:
    double draw(Spread spread);
    void track();
    void bear();
    void age(Particle& particle, double seconds) const;
    void paint(Particle& particle) const;
    void settleIdle();

    EmitterConfig config_;
    std::mt19937 random;
    Point position;
    Weak<Object> followed;
    std::function<Point(const Object&)> locate_;
    std::vector<Particle> particles_;
    double emitTime = 0;
    // Births owed by the rate, carried between advances.
    double owed = 0;
    bool active = false;
    Signal<> completed_;
};

}  // namespace zubrix
