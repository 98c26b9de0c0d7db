/*
 * Gathers entries from layout data, waits until they are loaded, then runs them together on the
 * display clock. start() leads to run(), which flattens nested players into one timeline, resets
 * its entries and adds them to the clock. Their reports are counted in entryEnded(), and the last
 * one calls end(), which pools or disposes the player. The playing flag guards end() against
 * running twice, and removal from the stage goes through finishAll().
 */
#include "toolkit/display/EffectPlayer.h"

#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/EffectEntry.h"
#include "toolkit/display/EffectPlayerManager.h"
#include "toolkit/display/Particle.h"

namespace zubrix {

namespace {

// Moves a player by deltas over a time, both given as variables.
constexpr std::string_view MOVE_TEMPLATE = "MOVE_POS";

// The result points into the given element, so it is valid only while that element lives
// unchanged.
const Json* keyOf(const Json& element, const char* key) {
    if (!element.is_object()) return nullptr;
    const auto found = element.find(key);
    return found == element.end() ? nullptr : &*found;
}

std::string nameOf(const Json& element) {
    const Json* params = keyOf(element, "params");
    const Json* name = params ? keyOf(*params, "name") : nullptr;
    return name && name->is_string() ? name->get<std::string>() : std::string();
}

}  // namespace

void EffectPlayer::init() {
    Sprite::init();
    setTouchable(false);
    // end() itself may take the player off the stage and so come back here; it has emptied the
    // timeline by then, which leaves nothing to finish.
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) { finishAll(); });
}

const PropertyTable& EffectPlayer::propertyTable() {
    using P = EffectPlayer;
    static const PropertyTable table = PropertyTable(Sprite::propertyTable())
                                           .text<P>("effectName", &P::effectName, &P::setEffectName)
                                           .boolean<P>("cacheEnabled", &P::cacheEnabled, &P::setCacheEnabled)
                                           .boolean<P>("inLayout", &P::inLayout, &P::setInLayout);
    return table;
}

void EffectPlayer::setup(const Json& element) {
    const Json* children = keyOf(element, "children");
    if (!children || !children->is_array()) return;
    for (const auto& child : *children) {
        const auto object = childByName(nameOf(child));
        if (!object) continue;
        // The nested player fills its own entries here; collect() later merges them into the
        // timeline of the player that starts.
        if (const auto nested = as<EffectPlayer>(object)) nested->setup(child);
        const Json* effectData = keyOf(child, "effectData");
        // Unlike in addEntryFor(), a child without effect data still gets an entry, made from an
        // empty object.
        entries_.push_back(
            make<EffectEntry>(object, effectData ? *effectData : Json::object(), keyOf(child, "tweenData")));
    }
}

void EffectPlayer::addEntryFor(const Ref<DisplayObject>& child) {
    if (!child->hasUserData()) return;
    const Json& data = child->userData();
    const Json* effectData = keyOf(data, "effectData");
    if (!effectData) return;
    entries_.push_back(make<EffectEntry>(child, *effectData, keyOf(data, "tweenData")));
}

void EffectPlayer::init(const Ref<DisplayObjectContainer>& parent,
                        const Ref<DisplayObjectContainer>& targetSpace) {
    // Particles draw into the extra space, the parent or, with null, neither of these, as their
    // own mode says.
    parent->addChild(refOf(this));
    for (const auto& entry : entries_) {
        auto* particle = dynamic_cast<Particle*>(&entry->object());
        if (!particle) continue;
        if (particle->isTargetSpaceExtra()) {
            particle->setTargetSpace(targetSpace);
        } else if (particle->isTargetSpaceParent()) {
            particle->setTargetSpace(parent);
        } else {
            particle->setTargetSpace(nullptr);
        }
    }
}

bool EffectPlayer::isLoaded() const {
    for (const auto& entry : entries_)
        if (!entry->isLoaded()) return false;
    return true;
}

void EffectPlayer::collect(std::vector<Ref<EffectEntry>>& into) const {
    for (const auto& entry : entries_) {
        if (const auto* nested = dynamic_cast<const EffectPlayer*>(&entry->object())) {
            // The entry that holds a nested player is replaced by that player's entries, so its
            // own times are not run here.
            nested->collect(into);
        } else {
            into.push_back(entry);
        }
    }
}

void EffectPlayer::start() {
    if (isLoaded()) {
        stopWaiting();
        run();
        return;
    }
    // A start is already waiting, and a second repeating call would run the timeline twice.
    if (retry) return;
    // Checked once a frame on the clock, so that the loads it waits for go on meanwhile.
    retry = service<DisplayClock>().juggler().repeatCall(*this, 0, whileAlive([this] {
        if (!isLoaded()) return;
        stopWaiting();
        run();
    }));
}

void EffectPlayer::stopWaiting() {
    // The member is cleared along with the removal, so a later start() can wait anew.
    if (retry) service<DisplayClock>().juggler().remove(std::exchange(retry, nullptr).get());
}

void EffectPlayer::run() {
    auto& clock = service<DisplayClock>().juggler();
    // A restart takes the entries of the previous run off the clock before the list is rebuilt, so
    // none is left ticking from that run.
    for (const auto& entry : timeline) clock.remove(entry.get());
    timeline.clear();
    collect(timeline);
    reported = 0;
    // Has to be set before the empty check below, since end() does nothing unless the player is
    // playing.
    playing = true;
    for (const auto& entry : timeline) {
        // The reset comes before the entry joins the clock, so its first tick starts from time 0
        // with the new callback in place.
        entry->reset(whileAlive([this, reporter = entry.get()] { entryEnded(reporter); }));
        clock.add(entry);
    }
    if (timeline.empty()) end();
}

void EffectPlayer::entryEnded(const EffectEntry*) {
    // Counting is enough because an entry reports once per reset: with three entries, the first
    // two reports return here and the third ends the player.
    if (++reported < timeline.size()) return;
    end();
}

void EffectPlayer::end() {
    if (!std::exchange(playing, false)) return;
    // Cleared before the player leaves its parent, because that removal can call finishAll().
    timeline.clear();
    if (enableCache) {
        // The player leaves its parent before it is pooled, so that whoever acquires it next gets
        // it detached.
        removeFromParent();
        EffectPlayerManager::releaseEffectPlayer(as<EffectPlayer>(refOf(static_cast<DisplayObject*>(this))));
    } else {
        dispose();
    }
}

void EffectPlayer::finishAll() {
    // Also cancels a start that is still waiting for loads.
    stopWaiting();
    // The reports may end, and so dispose, this player.
    const Ref<DisplayObject> self = refOf(static_cast<DisplayObject*>(this));
    // A copy, because the last report makes end() clear the timeline while this loop is still
    // going through it.
    const auto running = timeline;
    for (const auto& entry : running) entry->finishNow();
}

void EffectPlayer::movePos(Point from, Point to, double seconds) {
    setPosition(from.x, from.y);
    // The template gets offsets, not a target: from (10, 20) to (110, 50) gives deltaX 100 and
    // deltaY 30. Without the template service the player stays at its start point.
    const Json variables{{"deltaX", to.x - from.x}, {"deltaY", to.y - from.y}, {"time", seconds}};
    if (const auto& start = VeskGlobal::services().startTemplate) start(*this, MOVE_TEMPLATE, variables);
}

void EffectPlayer::onDispose() {
    stopWaiting();
    auto& clock = service<DisplayClock>().juggler();
    // Entries are taken off the clock without finishNow(), so disposal sends no reports and does
    // not call end().
    for (const auto& entry : timeline) clock.remove(entry.get());
    timeline.clear();
    Sprite::onDispose();
    entries_.clear();
}

}  // namespace zubrix
