#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
struct CranePlayStartInfo;
struct ServiceInfo;
struct TicketData4Client;

// The ways between the scenes. The title, the prize list and the crane game lead to one another, and the
// crane game stands below the scenes that start it, so each takes the others' constructors from here;
// start-up fills them all before the first scene.
struct SceneRoutes {
    using TicketMap = std::map<std::int32_t, Ref<TicketData4Client>>;
    using Services = std::vector<Ref<ServiceInfo>>;
    // Paid coins still to spend before each discount unlocks, by discount id.
    using MoneyMap = std::map<std::int32_t, std::int32_t>;

    // A new title scene.
    std::function<Ref<DisplayObject>()> title;
    // The first-run slides, which the title leads to while the local data's tutorial mode is set; empty
    // leads every player to the prize list.
    std::function<Ref<DisplayObject>()> firstRun;
    // A new prize list that scrolls to the given service; 0 scrolls nowhere.
    std::function<Ref<DisplayObject>(std::int32_t serviceId)> prizeList;
    // Enters the crane game on a play that the server has just admitted, after checking that the
    // machine's pictures load; the current scene stays when they do not, and `failed` runs once the
    // player has been told, so that the scene that asked can take input again.
    std::function<void(const Ref<CranePlayStartInfo>& info, const TicketMap& tickets,
                       const Services& recommended, const MoneyMap& moneyToDiscount,
                       std::function<void()> failed)>
        enterCraneGame;

    static SceneRoutes& get();
};

}  // namespace zubrix
