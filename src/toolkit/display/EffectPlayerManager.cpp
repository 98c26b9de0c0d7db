/*
 * Hands out effect players by name, from the pool when one is there and otherwise through the
 * installed layout source. The source may answer during the call or after it, and a small shared
 * record tells the two cases apart: an early answer is returned directly, a late one goes into a
 * wrapper that the caller already holds. Players come back through releaseEffectPlayer() under
 * their effect name.
 */
#include "toolkit/display/EffectPlayerManager.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "toolkit/display/EffectPlayer.h"
#include "toolkit/display/EffectPlayerWrapper.h"

namespace zubrix {

namespace {

struct Pool {
    EffectPlayerManager::LayoutSource source;
    std::map<std::string, std::vector<Ref<EffectPlayer>>, std::less<>> players;
};

// The player of an effect layout: the root's first child, set up from the root element's first child.
Ref<EffectPlayer> playerOf(const std::string& name, const Ref<DisplayObject>& root,
                           const std::shared_ptr<const Json>& layout) {
    const auto container = as<DisplayObjectContainer>(root);
    const auto player = container ? as<EffectPlayer>(container->childAt(0)) : nullptr;
    if (!player || !layout) {
        trace("[EffectPlayerManager] " + name + " holds no effect player");
        return nullptr;
    }
    // The player is taken out of the built root, which served only to carry it, so that it can be
    // added elsewhere.
    player->removeFromParent();
    // Release files the player under this name, so it must equal the one that acquire looks up.
    player->setEffectName(name);
    const Json* element = layout.get();
    // The element may be wrapped in a "layout" key; both forms are accepted.
    if (element->contains("layout")) element = &(*element)["layout"];
    if (element->contains("children") && (*element)["children"].is_array() && !(*element)["children"].empty())
        player->setup((*element)["children"][0]);
    return player;
}

}  // namespace

void EffectPlayerManager::setLayoutSource(LayoutSource source) {
    service<Pool>().source = std::move(source);
}

Ref<EffectPlayer> EffectPlayerManager::acquireEffectPlayer(const std::string& effectName, bool enableCache,
                                                           Loaded loaded) {
    auto& pool = service<Pool>();
    // An emptied list stays in the map, so finding the name is not enough. The player released
    // last is taken first.
    if (auto found = pool.players.find(effectName); found != pool.players.end() && !found->second.empty()) {
        Ref<EffectPlayer> player = found->second.back();
        found->second.pop_back();
        call(loaded, player);
        return player;
    }
    // Without a source there is neither a player nor a call of `loaded`.
    if (!pool.source) return nullptr;
    // Shared with the answer, which may come after this call has returned.
    struct Pending {
        Ref<EffectPlayer> built;
        // Weak, so a pending load does not keep alive a wrapper that the caller has dropped; the
        // late player is then not delivered.
        Weak<EffectPlayerWrapper> wrapper;
        bool returned = false;
    };
    const auto pending = std::make_shared<Pending>();
    pool.source(effectName,
                [pending, effectName, loaded](Ref<DisplayObject> root, std::shared_ptr<const Json> layout) {
                    auto player = playerOf(effectName, root, layout);
                    // Still inside acquireEffectPlayer(): the player is only stored, and the code
                    // after the source call reports and returns it.
                    if (!pending->returned) {
                        pending->built = std::move(player);
                        return;
                    }
                    const auto wrapper = pending->wrapper.lock();
                    if (player && wrapper && !wrapper->isDisposed()) {
                        wrapper->wrap(player);
                        call(loaded, Ref<EffectPlayer>(wrapper));
                    }
                });
    pending->returned = true;
    if (pending->built) {
        call(loaded, pending->built);
        // Emptying the record matters because the source may still hold the callback, and with it
        // a reference to the player.
        return std::exchange(pending->built, nullptr);
    }
    auto wrapper = make<EffectPlayerWrapper>(effectName, enableCache);
    pending->wrapper = wrapper;
    return wrapper;
}

void EffectPlayerManager::releaseEffectPlayer(const Ref<EffectPlayer>& player) {
    if (player) service<Pool>().players[player->effectName()].push_back(player);
}

void EffectPlayerManager::disposeCache() {
    auto& pool = service<Pool>();
    // Reaches only the players waiting in the pool; those in use are not touched.
    for (auto& [name, players] : pool.players)
        for (auto& player : players) player->dispose();
    pool.players.clear();
}

std::size_t EffectPlayerManager::pooled(const std::string& effectName) {
    const auto& players = service<Pool>().players;
    // A lookup with find() adds no empty list for an unknown name.
    const auto found = players.find(effectName);
    return found == players.end() ? 0 : found->second.size();
}

}  // namespace zubrix
