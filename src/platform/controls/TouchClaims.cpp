/*
 * Keeps one shared map from touch id to the object that claimed the touch. Entries are weak and
 * checked when read: owner() erases the entry of an object that is gone or disposed. The other
 * methods decide through owner(), so a dead claimant blocks nobody.
 */
#include "platform/controls/TouchClaims.h"

#include <map>
#include <utility>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct Claims {
    std::map<int, Weak<const Object>> byTouch;
};

std::map<int, Weak<const Object>>& claims() {
    return service<Claims>().byTouch;
}

}  // namespace

Ref<const Object> TouchClaims::owner(int touchId) {
    auto& all = claims();
    const auto found = all.find(touchId);
    if (found == all.end()) return nullptr;
    auto held = found->second.lock();
    if (held && !held->isDisposed()) return held;
    all.erase(found);
    return nullptr;
}

bool TouchClaims::claim(int touchId, const Object& owner) {
    const auto current = TouchClaims::owner(touchId);
    if (current) return current.get() == &owner;
    // The owner must be held by a Ref; otherwise weak_from_this() is empty and the claim reads as
    // unowned.
    claims()[touchId] = owner.weak_from_this();
    return true;
}

void TouchClaims::release(int touchId, const Object& owner) {
    if (TouchClaims::owner(touchId).get() == &owner) claims().erase(touchId);
}

bool TouchClaims::letGo(int& touchId, const Object& owner) {
    if (touchId < 0) return false;
    release(std::exchange(touchId, -1), owner);
    return true;
}

bool TouchClaims::isClaimedByOther(int touchId, const Object& object) {
    const auto current = owner(touchId);
    return current && current.get() != &object;
}

}  // namespace zubrix
