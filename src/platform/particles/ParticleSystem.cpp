/*
 * Advances particles step by step: the emitter's position is refreshed first, the living age and
 * the dead go, then the births owed by the rate fill the room left. A birth draws its values from
 * one random generator; size, colour and alpha are then derived from age, at birth and after each
 * step. The emitting time and the active flag decide together when completion is signalled.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Tweenable.h"

namespace zubrix {
namespace {

constexpr int CHANNEL_BITS = 8;
constexpr std::uint32_t CHANNEL_MAX = 0xFF;
constexpr double DEGREES = 180;

std::uint32_t mixColor(std::uint32_t start, std::uint32_t end, double ratio) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 3 * CHANNEL_BITS; shift += CHANNEL_BITS) {
        const double from = (start >> shift) & CHANNEL_MAX;
        const double to = (end >> shift) & CHANNEL_MAX;
        // Each channel is mixed and rounded on its own: from 0x00 to 0xFF at ratio 0.5 gives
        // 127.5, stored as 0x80.
        mixed |= static_cast<std::uint32_t>(std::lround(from + (to - from) * ratio)) << shift;
    }
    return mixed;
}

Point propertiesOf(const Object& object) {
    const auto* tweenable = dynamic_cast<const Tweenable*>(&object);
    if (!tweenable) return {};
    return {tweenable->numberProperty("x").value_or(0), tweenable->numberProperty("y").value_or(0)};
}

}  // namespace

void ParticleSystem::start(double duration) {
    emitTime = std::max(duration, 0.0);
    owed = 0;
    active = true;
    burst(config_.burst);
}

void ParticleSystem::stop(bool clear) {
    emitTime = 0;
    owed = 0;
    if (clear) particles_.clear();
    settleIdle();
}

void ParticleSystem::burst(int count) {
    track();
    // With max 500 and 490 alive, a request for 20 gives 10. The room is negative once max is
    // lowered below the living, and nothing is born.
    count = std::min(count, config_.max - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    active = true;
    for (int born = 0; born < count; ++born) bear();
}

void ParticleSystem::follow(const Ref<Object>& object, std::function<Point(const Object&)> locate) {
    followed = object;
    locate_ = !object ? nullptr : locate ? std::move(locate) : propertiesOf;
    track();
}

void ParticleSystem::advanceTime(double seconds) {
    // Keeps the system alive to the end of the call, even if a completion listener drops the last
    // other reference.
    const auto held = refOf(this);
    track();
    for (auto& particle : particles_) age(particle, seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    if (emitTime > 0) {
        // Only the emitting time that is left counts. At rate 30, a step of 0.05 owes 1.5: one
        // birth now, and 0.5 carried to the next step.
        owed += config_.rate * std::min(seconds, emitTime);
        emitTime -= seconds;
        const double births = std::floor(owed);
        owed -= births;
        const auto room = static_cast<double>(config_.max) - static_cast<double>(particles_.size());
        for (int born = 0; born < std::min(births, room); ++born) bear();
    }
    settleIdle();
}

double ParticleSystem::draw(Spread spread) {
    // Our own mapping of the raw numbers, so that a seed gives the same particles with any library.
    const double unit = static_cast<double>(random()) / (static_cast<double>(std::mt19937::max()) + 1);
    // The unit lies in [0, 1), so 0.75 with value 10 and spread 2 gives 11.
    return spread.value + spread.spread * (2 * unit - 1);
}

void ParticleSystem::track() {
    if (!locate_) return;
    const auto object = followed.lock();
    if (object && !object->isDisposed()) position = locate_(*object);
}

// The order of the draws is part of what a seed means: moving or adding one changes every later
// particle.
void ParticleSystem::bear() {
    Particle particle;
    particle.x = draw({position.x, config_.areaWidth / 2});
    particle.y = draw({position.y, config_.areaHeight / 2});
    particle.life = std::max(draw(config_.life), 0.0);
    const double speed = draw(config_.speed);
    const double direction = draw(config_.direction) * std::numbers::pi / DEGREES;
    particle.velocityX = speed * std::cos(direction);
    particle.velocityY = speed * std::sin(direction);
    particle.rotation = draw(config_.rotation);
    particle.spin = draw(config_.spin);
    const double offset = draw({0, config_.sizeSpread});
    particle.startSize = std::max(config_.startSize + offset, 0.0);
    particle.endSize = std::max(config_.endSize + offset, 0.0);
    paint(particle);
    particles_.push_back(particle);
}

void ParticleSystem::age(Particle& particle, double seconds) const {
    particle.age += seconds;
    // Velocity changes before position, so the result depends on the step length: from rest,
    // gravity 100 over one step of 0.1 moves a particle by 1.
    particle.velocityX += config_.gravityX * seconds;
    particle.velocityY += config_.gravityY * seconds;
    particle.x += particle.velocityX * seconds;
    particle.y += particle.velocityY * seconds;
    particle.rotation += particle.spin * seconds;
    paint(particle);
}

void ParticleSystem::paint(Particle& particle) const {
    // A life of 0 counts as fully aged, which avoids dividing by zero.
    const double ratio = particle.life > 0 ? std::min(particle.age / particle.life, 1.0) : 1.0;
    particle.size = particle.startSize + (particle.endSize - particle.startSize) * ratio;
    particle.color = mixColor(config_.startColor, config_.endColor, ratio);
    particle.alpha = config_.startAlpha + (config_.endAlpha - config_.startAlpha) * ratio;
}

void ParticleSystem::settleIdle() {
    if (!active || emitTime > 0 || !particles_.empty()) return;
    // Cleared before the signal, so that a listener may call start() again and keep the system
    // active.
    active = false;
    completed_.emit();
}

}  // namespace zubrix
