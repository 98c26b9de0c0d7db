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
class Juggler;
class Tween;

// The engine's schedulers: a Juggler, with what Juggler promises, that can also be emptied with everything
// brought to its end (purgeWithComplete).
class JugglerEx : public Object, public Advancing {
public:
    // A huge step, so that every delayed call and every single run is due.
    static constexpr double PURGE_STEP = 1'000'000;

    void add(const Ref<Object>& member);
    void remove(const Object* member);
    bool contains(const Object* member) const;
    void purge();
    std::size_t size() const;

    Ref<DelayedCall> delayCall(const Object& owner, double delay, Callback callback);
    Ref<DelayedCall> repeatCall(const Object& owner, double interval, Callback callback, int repeatCount = 0);
    Ref<Tween> tween(const Ref<Object>& target, double duration,
                     std::string_view transition = Transitions::LINEAR);
    void removeTweens(const Object* target);

    double elapsedTime() const;
    void advanceTime(double seconds) override;

    // Fires every delayed call once, repeating ones included, brings every finite tween to its end with its
    // completion, and then drops what is left: endless tweens end where they stand, without completing.
    void purgeWithComplete();

protected:
    void init() override;

private:
    Ref<Juggler> juggler;
    // What was added here, so that a purge can reach it; the juggler itself holds the members.
    std::vector<Weak<Object>> members;
};

}  // namespace zubrix
