#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace zubrix {

class CraneGame2d;
class DisplayObject;
class Harness;
class ServiceListItemRenderer;

namespace devserver {
class DevServer;
}

// A player who knows the way: from wherever the app stands, answers its questions and takes the road to
// the prize list, and from there plays one credit of a service and comes back. Every step is a touch or a
// key that a person could make; failures are the test's.
class Player {
public:
    Player(Harness& app, devserver::DevServer& server) : app(app), server(server) {}

    // Whether the prize list took input within that much game time.
    bool reachPrizeList(double limitMillis);
    // From the prize list: one credit on coins of the first tile's service, then the end of the game and
    // back to the list. The play's server id; 0 when the road broke (the test has failed then).
    std::int64_t playOneCredit();
    // What the screen shows, for a failure message: the scene and the names of the pop-ups over it.
    std::string describe() const;

private:
    // Touches the named object (inside the named container) at its centre when it is shown and enabled, and
    // unless `mustReach` is false, when nothing else would take the touch there.
    bool tapIfReachable(std::string_view name, std::string_view inside = {}, bool mustReach = true);
    bool prizeListTakesInput() const;
    // The first service tile of the prize list that a finger reaches, or null.
    Ref<ServiceListItemRenderer> tileInReach() const;
    // One move towards tiles where the list shows none: the search emptied, the All tab, or a reload.
    void lookForTiles();
    void stepInCrane();
    void stepInPractice(CraneGame2d& scene);
    void stepOnTitle();

    Harness& app;
    devserver::DevServer& server;
};

}  // namespace zubrix
