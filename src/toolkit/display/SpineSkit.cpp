/*
 * Plays a skeletal cut-scene whose own animation events drive the rest of it: they swap textures,
 * pop up damage numbers, start effects among the children and end the scene. A keyed event reaches
 * dispatch(), which parses its text into parameters and picks the handler. Effects started at a
 * bone are recorded as followers, which advanceTime() moves along with that bone. For this the
 * skeleton and the cut-scene are both on the display clock, and release() takes both off.
 */
#include "toolkit/display/SpineSkit.h"

#include <algorithm>
#include <exception>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/Texture.h"
#include "toolkit/display/EffectPlayer.h"
#include "toolkit/display/SkeletonAnimation.h"
#include "toolkit/display/SpineEffect.h"
#include "toolkit/util/DisplayUtil.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {

namespace {

constexpr std::string_view TAG = "[SpineSkit] ";
constexpr std::string_view LOOP_MARK = "loop";
constexpr std::string_view ENEMY_MARK = "enemy";

// Held as a service and not in a cut-scene, so a maker set once is found by popDamage() of each of
// them.
struct Hooks {
    SpineSkit::DamagePopupMaker makeDamagePopup;
};

Juggler& clock() {
    return service<DisplayClock>().juggler();
}

// None covers both an event without parameters and a missing key, so handlers need only one check.
std::optional<std::string> parameter(const std::optional<skeleton::Event::Parameters>& parameters,
                                     std::string_view key) {
    if (!parameters) return std::nullopt;
    const auto found = parameters->find(key);
    if (found == parameters->end()) return std::nullopt;
    return found->second;
}

double numberOf(const std::optional<std::string>& text) {
    if (!text) return 0;
    try {
        // std::stod reads a leading number and ignores the rest: "12.5px" gives 12.5. It throws
        // for "abc" and for a value out of range such as "1e999", and both then count as 0.
        return std::stod(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void SpineSkit::setDamagePopupMaker(DamagePopupMaker maker) {
    service<Hooks>().makeDamagePopup = std::move(maker);
}

void SpineSkit::init() {
    Sprite::init();
    setTouchable(false);
}

const PropertyTable& SpineSkit::propertyTable() {
    using S = SpineSkit;
    static const PropertyTable table = PropertyTable(Sprite::propertyTable())
                                           .text<S>("resourceName", &S::resourceName, &S::setResourceName)
                                           .text<S>("state", &S::state, &S::setState);
    return table;
}

void SpineSkit::load(const std::string& sourceName, bool translate, Callback callback, Failure failure) {
    resourceName_ = sourceName;
    SpineUtil::loadSkeletonAnimation(
        sourceName, translate, whileAlive([this, callback = std::move(callback)](SpineResource resource) {
            // Runs before the callback, so the callback finds the skeleton in place.
            arrive(std::move(resource));
            call(callback);
        }),
        whileAlive([failure = std::move(failure)](const std::string& reason) {
            trace(std::string(TAG) + "cannot load " + reason);
            call(failure, reason);
        }));
}

void SpineSkit::setResourceName(const std::string& name) {
    if (name == resourceName_) return;
    resourceName_ = name;
    // Only stores the name and drops the old skeleton; it starts no load, which is left to load().
    release();
}

void SpineSkit::setState(std::string state) {
    currentState = std::move(state);
    // Without a skeleton this does nothing, and the stored state waits for show().
    if (!currentState.empty()) changeAnimation(currentState);
}

void SpineSkit::arrive(SpineResource resource) {
    release();
    animation = make<SkeletonAnimation>(std::move(resource));
    // Set after release(), which clears the flag when it drops a skeleton.
    loaded = true;
    if (std::exchange(showPending, false)) show();
}

void SpineSkit::release() {
    // Dropped even when there is no skeleton to let go.
    currentTrackEntry = nullptr;
    if (!animation) return;
    clock().remove(animation.get());
    clock().remove(this);
    animation->state().clearTracks();
    animation->removeFromParent();
    std::exchange(animation, nullptr)->dispose();
    loaded = false;
}

// Counts as loaded only when the skeleton and the effects among the direct children are ready, so
// that an event does not start an effect that is still loading. Effects nested deeper are not
// asked.
bool SpineSkit::isLoaded() const {
    if (!loaded) return false;
    for (const auto& child : children()) {
        if (const auto player = as<EffectPlayer>(child); player && !player->isLoaded()) return false;
        if (const auto effect = as<SpineEffect>(child); effect && !effect->isLoaded()) return false;
    }
    return true;
}

void SpineSkit::show() {
    if (!animation) {
        showPending = true;
        return;
    }
    // Plays the stored state before the skeleton joins the clock, so the first tick already moves
    // that animation. Each show() therefore sets the animation again.
    changeAnimation(currentState);
    addChild(animation);
    clock().add(animation);
    // The cut-scene needs ticks of its own for advanceTime() to move the followers.
    clock().add(refOf(static_cast<DisplayObject*>(this)));
}

void SpineSkit::finish() {
    // Holds this cut-scene: it may be ending from inside its own event.
    const Ref<DisplayObject> self = refOf(static_cast<DisplayObject*>(this));
    // Walks a copy of the list, because ending an effect may run code that changes the children.
    for (const auto& child : std::vector(children())) {
        if (const auto player = as<EffectPlayer>(child)) player->finishAll();
        if (const auto effect = as<SpineEffect>(child)) effect->hide();
    }
    // The skeleton goes before the cut-scene leaves its parent and is disposed; `self` keeps the
    // object alive until the last of these calls returns.
    onRemove();
    followers.clear();
    removeFromParent();
    dispose();
}

void SpineSkit::onRemove() {
    if (animation) trace(std::string(TAG) + "released " + resourceName_);
    release();
}

void SpineSkit::changeAnimation(const std::string& state, Completed completed) {
    if (state.empty() || !animation || !animation->resource().data->findAnimation(state)) return;
    currentState = state;
    currentTrackEntry = animation->state().set(0, state, state.find(LOOP_MARK) != std::string::npos);
    // The setup pose is restored each time, so nothing that the previous animation moved carries
    // over; refresh() then applies the new one on top.
    animation->skeleton().setToSetupPose();
    animation->refresh();
    currentTrackEntry->keyed.connect(this, [this](const skeleton::Event& event) { dispatch(event); });
    if (completed) {
        currentTrackEntry->completed.connect(
            this, [completed = std::move(completed)](int passes) { completed(0, passes); });
    }
}

void SpineSkit::setMixAniamtion(std::string_view from, std::string_view to, double duration) {
    if (animation) animation->state().setMix(from, to, duration);
}

std::optional<std::vector<std::string>> SpineSkit::getAniamtionStates() const {
    if (!animation) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& each : animation->resource().data->animations) names.push_back(each->name);
    return names;
}

void SpineSkit::dispatch(const skeleton::Event& event) {
    // Parsed into a value of its own before any handler runs; an event without text gives none,
    // which parameter() accepts.
    const auto parameters = SpineUtil::parsEventString(event.text);
    trace(std::string(TAG) + "event " + event.name);
    const std::string_view name = event.name;
    if (name == SPINE_EVENT_TYPE_FINISH) {
        // Disposes this cut-scene, so nothing in this method may touch its members afterwards.
        finish();
    } else if (name == SPINE_EVENT_TYPE_VIBE) {
        // Known but without effect here; returning keeps it from the looser name tests below.
        return;
    } else if (name.find(ENEMY_MARK) != std::string_view::npos) {
        // Any name containing "enemy" ends in this branch, so one that equals none of the three
        // does nothing and is not tried as an effect.
        if (name == SPINE_EVENT_TYPE_ENEMY0) swap(0, parameters);
        if (name == SPINE_EVENT_TYPE_ENEMY1) swap(1, parameters);
        if (name == SPINE_EVENT_TYPE_ENEMY2) swap(2, parameters);
    } else if (name == SPINE_EVENT_TYPE_DMGPOPUP) {
        popDamage(parameters);
    } else if (name.find(SPINE_EVENT_TYPE_EFFECT) != std::string_view::npos) {
        // Matched by containing the mark, not by equality, so effect events may carry a longer
        // name.
        startEffect(parameters);
    }
}

void SpineSkit::swap(std::size_t index, const std::optional<skeleton::Event::Parameters>& parameters) {
    const auto slot = parameter(parameters, "slot");
    // Needs a slot, a texture at this index and a skeleton; otherwise the event is passed over.
    if (!slot || index >= changeTextures.size() || !animation) return;
    animation->swapTexture(changeTextures[index], *slot, parameter(parameters, "attachment").value_or(*slot),
                           parameter(parameters, "skin").value_or("default"));
}

void SpineSkit::popDamage(const std::optional<skeleton::Event::Parameters>& parameters) {
    int amount = 0;
    if (!damages_.empty()) {
        // Amounts are used in the order given, and 0 stands in when they run out. One is taken
        // before the maker is checked, so the list keeps step with the events even when no popup
        // is made.
        amount = damages_.front();
        damages_.erase(damages_.begin());
    }
    const auto& make = service<Hooks>().makeDamagePopup;
    if (!make) return;
    const Ref<DisplayObject> popup = make(amount);
    if (!popup) return;
    if (const auto bone = parameter(parameters, "bone")) {
        // Without a bone, or with an unknown one, the popup keeps the position that its maker gave
        // it.
        if (const auto at = bonePosition(*bone)) popup->setPosition(at->x, at->y - DAMAGE_POPUP_RISE);
    }
    addChild(popup);
    DisplayUtil::reviseInBounds(*popup);
    const double now = service<DisplayClock>().elapsedTime();
    // Spaces out popups that come together. Were the interval 0.5, three events at time 10 would
    // show at 10, 10.5 and 11; after a pause longer than the interval, `now` wins and the next one
    // shows at once.
    const double showAt = std::max(now, nextPopupAt);
    nextPopupAt = showAt + DAMAGE_POPUP_INTERVAL;
    if (showAt > now) {
        popup->setVisible(false);
        // The call holds the popup weakly, as it may be gone before its turn comes.
        clock().delayCall(*popup, showAt - now, [shown = Weak<DisplayObject>(popup)] {
            if (const auto held = shown.lock()) held->setVisible(true);
        });
    }
}

void SpineSkit::startEffect(const std::optional<skeleton::Event::Parameters>& parameters) {
    const auto effectName = parameter(parameters, "effect");
    if (!effectName) return;
    const Ref<DisplayObject> effect = childByName(*effectName);
    const auto boneName = parameter(parameters, "bone");
    const double offsetX = numberOf(parameter(parameters, "x"));
    const double offsetY = numberOf(parameter(parameters, "y"));
    const auto at = boneName ? bonePosition(*boneName) : std::nullopt;
    // Placed before it is started, so the effect does not begin at its old position. Missing or
    // unreadable offsets count as 0.
    if (effect && at) effect->setPosition(at->x + offsetX, at->y + offsetY);
    if (const auto player = as<EffectPlayer>(effect)) player->start();
    if (const auto spine = as<SpineEffect>(effect)) spine->show();
    const auto fix = parameter(parameters, "fix");
    // With `fix` set to "true" or "1" the effect stays where it was put; any other value, or none,
    // lets it follow.
    if (fix && (*fix == "true" || *fix == "1")) return;
    // An empty bone name marks an effect that was not placed at a bone, and advanceTime() skips
    // it.
    followers.push_back({effect, at ? *boneName : std::string(), offsetX, offsetY});
}

std::optional<Point> SpineSkit::bonePosition(std::string_view bone) const {
    if (!animation) return std::nullopt;
    const auto* found = animation->skeleton().findBone(bone);
    if (!found) return std::nullopt;
    // Given as the skeleton reports it, without conversion; callers use it directly as a child's
    // position in this sprite.
    return found->worldPosition();
}

// Ignores the time passed, since each position is worked out afresh from the bone: a bone at (100,
// 40) with offsets 5 and -10 puts the effect at (105, 30).
void SpineSkit::advanceTime(double) {
    for (const auto& follower : followers) {
        const auto actor = follower.actor.lock();
        // Followers are held weakly, so an effect that is gone is passed over.
        if (!actor || follower.bone.empty()) continue;
        if (const auto at = bonePosition(follower.bone))
            actor->setPosition(at->x + follower.offsetX, at->y + follower.offsetY);
    }
}

// Also runs at the end of finish(), when release() has already dropped the skeleton, hence the
// check. The cut-scene leaves the clock in either case, so no tick reaches it once disposed.
void SpineSkit::onDispose() {
    if (animation) {
        clock().remove(animation.get());
        animation->state().clearTracks();
    }
    clock().remove(this);
    followers.clear();
    showPending = false;
    Sprite::onDispose();
    animation = nullptr;
}

}  // namespace zubrix
