/*
 * Keeps a list of members and passes elapsed time to each in turn. Since a member may add, remove
 * or purge while it is being advanced, the list never shrinks during an advance: removal empties
 * entries in place, and compact() takes out the empty and expired ones once the outermost advance
 * is over. References to dropped members are let go only after the list is consistent, because a
 * destructor may call back into the juggler.
 */
#include "platform/display/Juggler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Guard.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Expiring.h"
#include "platform/display/Tween.h"

namespace zubrix {

void Juggler::add(const Ref<Object>& member) {
    // A null member fails this cast too, and so throws.
    auto* advancingMember = dynamic_cast<Advancing*>(member.get());
    if (!advancingMember) throw std::invalid_argument("a juggler's member must be Advancing");
    // An expired member that is still listed counts too: reset and added again, it must not advance twice.
    if (std::any_of(members.begin(), members.end(),
                    [&](const Member& entry) { return entry.object == member; }))
        return;
    // The casts are done once here and kept with the entry. Only delayed calls are marked as held,
    // and only those added while holding is on.
    members.push_back({member, advancingMember, dynamic_cast<const Expiring*>(member.get()),
                       holding && dynamic_cast<const DelayedCall*>(member.get()) != nullptr});
}

void Juggler::remove(const Object* member) {
    std::vector<Member> dropped;
    for (auto& entry : members) {
        // Leaves an empty entry, which isLive() rejects, so the indices of a running advance still
        // fit. The reference moves to dropped, which outlives the compact() below.
        if (entry.object.get() == member) dropped.push_back(std::exchange(entry, {}));
    }
    compact();
}

// False for an expired member that is still listed, although add() would treat it as present.
bool Juggler::contains(const Object* member) const {
    return std::any_of(members.begin(), members.end(),
                       [&](const Member& entry) { return entry.object.get() == member && isLive(entry); });
}

void Juggler::purge() {
    // The members go only once the list is whole again, as a member's destructor may come back here.
    std::vector<Member> dropped;
    if (advancing > 0) {
        for (auto& entry : members) dropped.push_back(std::exchange(entry, {}));
    } else {
        dropped = std::exchange(members, {});
    }
}

void Juggler::releaseHeld() {
    // Frees the calls held so far; holding itself stays as set, so later arrivals are still held
    // until it is turned off.
    for (auto& entry : members) entry.held = false;
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(
        std::count_if(members.begin(), members.end(), [](const Member& entry) { return isLive(entry); }));
}

std::vector<Ref<Object>> Juggler::liveMembers() const {
    std::vector<Ref<Object>> live;
    for (const auto& entry : members)
        if (isLive(entry)) live.push_back(entry.object);
    return live;
}

Ref<DelayedCall> Juggler::delayCall(const Object& owner, double delay, Callback callback) {
    auto call = make<DelayedCall>(owner, delay, std::move(callback));
    add(call);
    return call;
}

Ref<DelayedCall> Juggler::repeatCall(const Object& owner, double interval, Callback callback,
                                     int repeatCount) {
    auto call = make<DelayedCall>(owner, interval, std::move(callback), repeatCount);
    add(call);
    return call;
}

Ref<Tween> Juggler::tween(const Ref<Object>& target, double duration, std::string_view transition) {
    auto tween = make<Tween>(target, duration, transition);
    add(tween);
    return tween;
}

void Juggler::removeTweens(const Object* target) {
    std::vector<Member> dropped;
    for (auto& entry : members) {
        const auto* tween = dynamic_cast<const Tween*>(entry.object.get());
        if (tween && tween->target().get() == target) dropped.push_back(std::exchange(entry, {}));
    }
    compact();
}

bool Juggler::containsTweens(const Object* target) const {
    return std::any_of(members.begin(), members.end(), [&](const Member& entry) {
        const auto* tween = dynamic_cast<const Tween*>(entry.object.get());
        return tween && tween->target().get() == target && isLive(entry);
    });
}

void Juggler::advanceTime(double seconds) {
    seconds = std::max(seconds, 0.0);
    elapsedTime_ += seconds;
    // A member may drop the last outside reference to this juggler; this one keeps it alive to the
    // end of the function.
    const auto held = refOf(this);
    // A count rather than a flag, as a member may advance this same juggler again; the inner call
    // must not compact the list under the outer loop.
    ++advancing;
    // Indices stay valid: during an advance members are only appended, and removal empties their entry.
    const std::size_t count = members.size();
    for (std::size_t index = 0; index < count && index < members.size(); ++index) {
        // A copy, not a reference: an add() during the call may reallocate the list, and the
        // copied Ref keeps alive a member that removes itself.
        const auto member = members[index];
        if (!isLive(member) || member.held) continue;
        guarded([&] { member.advancing->advanceTime(seconds); });
    }
    --advancing;
    // Must follow the decrement, as compact() returns at once while the count is above 0.
    compact();
}

bool Juggler::isLive(const Member& entry) {
    return entry.object && !(entry.expiring && entry.expiring->isExpired());
}

void Juggler::compact() {
    if (advancing > 0) return;
    std::vector<Member> dropped;
    std::vector<Member> kept;
    kept.reserve(members.size());
    // Keeps the order of the live entries. The others die with dropped, after members has been
    // replaced.
    for (auto& entry : members) (isLive(entry) ? kept : dropped).push_back(std::move(entry));
    members = std::move(kept);
}

}  // namespace zubrix
