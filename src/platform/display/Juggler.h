#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"
#include "platform/display/Advancing.h"
#include "platform/display/Transitions.h"

namespace zubrix {

class DelayedCall;
class Expiring;
class Tween;

// A scheduler: it advances its members, each an Object that is Advancing, and holds them alive meanwhile.
//
// What a caller can rely on:
// - Members advance in the order they were added. One added during an advance waits for the next; one
//   removed during an advance is not advanced again, not even later in the same advance.
// - A member that is Expiring is dropped once it has expired: a finished tween, a delayed call that has
//   fired its last or whose owner is gone.
// - A member that throws is reported through guarded(); the others still advance.
// - A juggler may be a member of another.
class Juggler : public Object, public Advancing {
public:
    // Throws std::invalid_argument when the object is not Advancing. Adding a member twice does nothing,
    // so a finished tween may be reset and added again, in either order.
    void add(const Ref<Object>& member);
    void remove(const Object* member);
    bool contains(const Object* member) const;
    // Drops every member, also during an advance.
    void purge();
    // While holding, delayed calls that join are held: they count no time and fire not until
    // releaseHeld(). A frame holds what one scheduler's advance schedules on another that advances later
    // in the same frame, so that such a call runs no earlier than the next frame.
    void holdArrivingCalls(bool hold) { holding = hold; }
    void releaseHeld();
    // Members that are neither removed nor expired.
    std::size_t size() const;
    // Those members, in the order they were added.
    std::vector<Ref<Object>> liveMembers() const;

    // Fires the callback once after `delay` seconds, unless the owner is disposed or gone by then.
    Ref<DelayedCall> delayCall(const Object& owner, double delay, Callback callback);
    // Fires the callback every `interval` seconds, `repeatCount` times or for ever (0).
    Ref<DelayedCall> repeatCall(const Object& owner, double interval, Callback callback, int repeatCount = 0);

    // Makes and adds a tween on a Tweenable object.
    Ref<Tween> tween(const Ref<Object>& target, double duration,
                     std::string_view transition = Transitions::LINEAR);
    // The tweens of this juggler whose object is `target`; removing leaves their properties where they are.
    void removeTweens(const Object* target);
    bool containsTweens(const Object* target) const;

    // Seconds advanced in all.
    double elapsedTime() const { return elapsedTime_; }

    void advanceTime(double seconds) override;

private:
    struct Member {
        Ref<Object> object;
        Advancing* advancing = nullptr;
        const Expiring* expiring = nullptr;
        bool held = false;
    };

    static bool isLive(const Member& member);
    void compact();

    std::vector<Member> members;
    double elapsedTime_ = 0;
    int advancing = 0;
    bool holding = false;
};

}  // namespace zubrix
