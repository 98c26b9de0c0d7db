#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/display/Advancing.h"

namespace zubrix {

class DisplayObject;

// One entry of an effect player's timeline: its object appears at its appear time after the start and
// disappears at its disappear time (never at 0 or less), through its "start" and "finish" layout tweens
// when it has them, and then only once its "finish" tweens have ended; a skeletal effect also switches
// animations at the times of its state list. A looping entry runs again from 0 after it disappears and never
// ends by itself; any other reports its end once: a particle emitter when its last particle has gone.
class EffectEntry : public Object, public Advancing {
public:
    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_SHOW = 1;
    static constexpr int STATE_HIDE = 2;

    struct StateItem {
        int time = 0;
        std::string state;
        bool loop = false;
    };

    // Reads "effectData" ("appearTime", "disappearTime", "loop", "customParams") and "tweenData".
    EffectEntry(Ref<DisplayObject> object, const Json& effectData, const Json* tweenData);

    DisplayObject& object() const { return *object_; }
    int state() const { return state_; }
    double currentTime() const { return time; }
    bool loops() const { return loop; }
    bool isLoaded() const;

    // Back to the start of the timeline; `ended` is called once when the entry ends.
    void reset(Callback ended);
    // Ends at once, whatever the state, and reports.
    void finishNow();

    void advanceTime(double seconds) override;

private:
    void appear();
    void hideStep();
    // Whether any of the object's tweens of that name started; `ended` follows the last of them.
    bool runTween(std::string_view name, std::function<void()> ended = {});
    void report();
    void leaveClock();

    Ref<DisplayObject> object_;
    std::optional<double> appearTime;
    double disappearTime = 0;
    bool loop = false;
    double time = 0;
    int state_ = STATE_NONE;
    std::vector<StateItem> savedStates;
    std::vector<StateItem> states;
    bool hasStartTween = false;
    bool hasFinishTween = false;
    Callback ended;
    // Counts resets, hides and forced ends, so that the end of an earlier hide's tweens is ignored.
    unsigned timeline = 0;
};

}  // namespace zubrix
