#include "engine/JugglerEx.h"

#include <algorithm>

#include "platform/display/DelayedCall.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"

namespace zubrix {

void JugglerEx::init() {
    Object::init();
    juggler = make<Juggler>();
}

void JugglerEx::add(const Ref<Object>& member) {
    juggler->add(member);
    std::erase_if(members, [](const Weak<Object>& each) { return each.expired(); });
    members.push_back(member);
}

void JugglerEx::remove(const Object* member) {
    juggler->remove(member);
}

bool JugglerEx::contains(const Object* member) const {
    return juggler->contains(member);
}

void JugglerEx::purge() {
    juggler->purge();
    members.clear();
}

std::size_t JugglerEx::size() const {
    return juggler->size();
}

Ref<DelayedCall> JugglerEx::delayCall(const Object& owner, double delay, Callback callback) {
    auto call = make<DelayedCall>(owner, delay, std::move(callback));
    add(call);
    return call;
}

Ref<DelayedCall> JugglerEx::repeatCall(const Object& owner, double interval, Callback callback,
                                       int repeatCount) {
    auto call = make<DelayedCall>(owner, interval, std::move(callback), repeatCount);
    add(call);
    return call;
}

Ref<Tween> JugglerEx::tween(const Ref<Object>& target, double duration, std::string_view transition) {
    auto tween = make<Tween>(target, duration, transition);
    add(tween);
    return tween;
}

void JugglerEx::removeTweens(const Object* target) {
    juggler->removeTweens(target);
}

double JugglerEx::elapsedTime() const {
    return juggler->elapsedTime();
}

void JugglerEx::advanceTime(double seconds) {
    juggler->advanceTime(seconds);
}

void JugglerEx::purgeWithComplete() {
    const auto held = refOf(this);
    std::vector<Ref<Object>> live;
    for (const auto& member : members) {
        if (auto object = member.lock(); object && juggler->contains(object.get())) live.push_back(object);
    }
    if (live.empty()) return;
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (auto* call = dynamic_cast<DelayedCall*>(it->get())) call->setRepeatCount(1);
    }
    juggler->advanceTime(PURGE_STEP);
    // A tween of several runs ends one run an advance; an endless one never ends and is only dropped.
    for (const auto& object : live) {
        auto* tween = dynamic_cast<Tween*>(object.get());
        if (tween && juggler->contains(tween) && tween->repeatCount() != Tween::ENDLESS) tween->finish();
    }
    purge();
}

}  // namespace zubrix
