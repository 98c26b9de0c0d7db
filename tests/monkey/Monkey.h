#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class Harness;

namespace devserver {
class Script;
}

// A player who does anything at all, chosen by a seeded generator: taps what can be tapped and what
// cannot, drags, types, presses the back key, leaves for the background and comes back, lets the clock
// jump; meanwhile the server drops, delays, doubles, cuts and replaces its answers, and answers with error
// codes and HTTP statuses. The same seed does the same things in the same order.
class Monkey {
public:
    Monkey(Harness& app, devserver::Script& script, std::uint32_t seed);

    // Acts until `virtualMillis` of game time have passed since the monkey was made.
    void run(double virtualMillis);
    // Game time passed through the monkey's own frames.
    double elapsedMillis() const { return elapsed; }
    // What the monkey did last, for the failure message of a run that ends badly.
    const std::vector<std::string>& recent() const { return history; }
    // A condition that must not hold for long: from the first time it has held for `graceMillis` of game
    // time on, alarm() keeps what the monkey had done until it began to hold.
    void watch(std::function<bool()> condition, double graceMillis) {
        watched = std::move(condition);
        grace = graceMillis;
    }
    const std::vector<std::string>& alarm() const { return alarmed; }

private:
    void act();
    void addFault();
    void frames(int count, double millis);
    void note(std::string what);
    int uniform(int low, int high);
    int uniform(int low, std::size_t high) { return uniform(low, static_cast<int>(high)); }
    Point anywhere();

    Harness& app;
    devserver::Script& script;
    std::mt19937 random;
    double elapsed = 0;
    std::vector<std::string> history;
    std::function<bool()> watched;
    double grace = 0;
    std::optional<double> holdingSince;
    std::vector<std::string> historyThen;
    std::vector<std::string> alarmed;
};

// The visible objects that take a tap at their centre and look like controls: buttons and text inputs.
std::vector<Ref<DisplayObject>> reachableControls(Harness& app);
// Whether a finger at the object's centre would touch it.
bool reachable(Harness& app, const DisplayObject& object);
// Fails the test when a finger at the point would touch the object without seeing it: a key that answers
// where nothing of it is drawn. `context` says what led there.
void expectSeenWhereTouched(const DisplayObject& object, Point point, const std::string& context = {});

}  // namespace zubrix
