/*
 * Keeps one loaded skeleton as a child and plays named animations on its tracks. A load ends in
 * arrive(), which replaces the skeleton held until then and carries out a show() that came too
 * early. The play methods mark the model visible and shown but leave the clock alone, so show() is
 * needed for time to pass. Keyed events of the entries pass through listen(), which parses their
 * text, to processUpdateEvent().
 */
#include "toolkit/display/SpineModel.h"

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "toolkit/display/SkeletonAnimation.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {

namespace {

constexpr std::string_view LOOP_MARK = "loop";

Juggler& clock() {
    return service<DisplayClock>().juggler();
}

}  // namespace

void SpineModel::init() {
    Sprite::init();
    setTouchable(false);
}

const PropertyTable& SpineModel::propertyTable() {
    using M = SpineModel;
    static const PropertyTable table = PropertyTable(Sprite::propertyTable())
                                           .text<M>("resourceName", &M::resourceName, &M::setResourceName)
                                           .text<M>("state", &M::state, &M::setState);
    return table;
}

// Does not compare names, so it can load the same one again; the present skeleton stays until the
// new one arrives.
void SpineModel::load(const std::string& name, bool translate, Callback callback, Failure failure) {
    resourceName_ = name;
    SpineUtil::loadSkeletonAnimation(
        name, translate, whileAlive([this, callback = std::move(callback)](SpineResource resource) {
            // The skeleton is put in place first, so the callback can already play on it.
            arrive(std::move(resource));
            call(callback);
        }),
        whileAlive([failure = std::move(failure)](const std::string& reason) {
            trace("[SpineModel] cannot load " + reason);
            call(failure, reason);
        }));
}

void SpineModel::setResourceName(const std::string& name) {
    if (name == resourceName_) return;
    resourceName_ = name;
    if (name.empty()) {
        finish();
        return;
    }
    if (animation) onRemove();
    // The source may have no isTranslated function, which counts as not translated.
    const auto& translated = SpineUtil::source().isTranslated;
    load(name, translated && translated(name));
}

void SpineModel::arrive(SpineResource resource) {
    release();
    animation = make<SkeletonAnimation>(std::move(resource));
    loaded = true;
    // Added here and not in show(), so changeAnimation() can display a pose without the clock.
    addChild(animation);
    if (std::exchange(showPending, false)) show();
}

void SpineModel::release() {
    // Dropped ahead of the early return, so no entry is kept even when there is no skeleton.
    currentTrackEntry = nullptr;
    if (!animation) return;
    clock().remove(animation.get());
    animation->state().clearTracks();
    animation->removeFromParent();
    std::exchange(animation, nullptr)->dispose();
}

void SpineModel::show() {
    if (!animation) {
        // Visibility and `shown` stay untouched until the arrival calls this again.
        showPending = true;
        return;
    }
    clock().add(animation);
    setVisible(true);
    shown = true;
}

void SpineModel::hide(int trackIndex) {
    if (animation) {
        if (trackIndex == -1) {
            animation->state().clearTracks();
        } else {
            animation->state().clearTrack(trackIndex);
        }
        // Whichever track was cleared, the whole skeleton leaves the clock, so tracks still set
        // stand still until the next show().
        clock().remove(animation.get());
    }
    setVisible(false);
    shown = false;
}

void SpineModel::finish() {
    onRemove();
    setVisible(false);
    shown = false;
}

void SpineModel::onRemove() {
    if (animation) trace("[SpineModel] released " + resourceName_);
    release();
}

// Both connections are made in the name of this model. The count that the completion signal passes
// is dropped, as a Callback takes no argument.
void SpineModel::listen(const Ref<skeleton::TrackEntry>& entry, Callback completed) {
    entry->keyed.connect(this, [this](const skeleton::Event& event) {
        processUpdateEvent(event.name, SpineUtil::parsEventString(event.text));
    });
    if (completed) entry->completed.connect(this, [completed = std::move(completed)](int) { completed(); });
}

void SpineModel::changeAnimation(const std::string& state, bool setup, Callback completed) {
    if (state.empty() || !containsAnimation(state)) return;
    currentState = state;
    // The mark is matched anywhere in the name and by case: "idle_loop" loops, "idle_Loop" plays
    // once.
    currentTrackEntry = animation->state().set(0, state, state.find(LOOP_MARK) != std::string::npos);
    // Comes before refresh(), which then applies the new animation over the setup pose; the other
    // way round the reset would wipe the new pose.
    if (setup) animation->skeleton().setToSetupPose();
    animation->refresh();
    listen(currentTrackEntry, std::move(completed));
    setVisible(true);
    shown = true;
}

void SpineModel::appendAnimation(const std::string& state, int trackIndex, double delay, Callback completed) {
    if (state.empty() || !containsAnimation(state)) return;
    // state() names the queued animation at once, even while an earlier one plays;
    // currentTrackEntry stays with the entry from changeAnimation().
    currentState = state;
    const auto entry =
        animation->state().add(trackIndex, state, state.find(LOOP_MARK) != std::string::npos, delay);
    if (!entry) return;
    listen(entry, std::move(completed));
    setVisible(true);
    shown = true;
}

void SpineModel::setMixAniamtion(std::string_view from, std::string_view to, double duration) {
    if (animation) animation->state().setMix(from, to, duration);
}

bool SpineModel::containsAnimation(std::string_view state) const {
    return animation && animation->resource().data->findAnimation(state) != nullptr;
}

std::optional<std::vector<std::string>> SpineModel::getAniamtionStates() const {
    // None means no skeleton, as distinct from an empty list for a skeleton without animations.
    if (!animation) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& each : animation->resource().data->animations) names.push_back(each->name);
    return names;
}

void SpineModel::changeTexture(const Ref<Texture>& texture, std::string_view slotName,
                               std::string_view attachmentName, std::string_view skinName, bool resize) {
    if (animation) animation->swapTexture(texture, slotName, attachmentName, skinName, resize);
}

const skeleton::Attachment* SpineModel::getAttachment(std::string_view slotName,
                                                      std::string_view attachmentName,
                                                      std::string_view skinName) {
    if (!animation) return nullptr;
    auto& posed = animation->skeleton();
    // A named skin is selected on the skeleton itself, so this call changes the skeleton as well
    // as reading it.
    if (!skinName.empty() && !posed.setSkin(skinName)) return nullptr;
    return posed.findAttachment(slotName, attachmentName.empty() ? slotName : attachmentName);
}

// Ignores events by default; subclasses override it to react.
void SpineModel::processUpdateEvent(const std::string&, const std::optional<skeleton::Event::Parameters>&) {}

// Unlike release(), this leaves the skeleton in the child list for Sprite::onDispose() and drops
// the reference only afterwards. It leaves the clock first, so no tick reaches it during the
// teardown.
void SpineModel::onDispose() {
    if (animation) {
        clock().remove(animation.get());
        animation->state().clearTracks();
    }
    currentTrackEntry = nullptr;
    showPending = false;
    Sprite::onDispose();
    animation = nullptr;
}

}  // namespace zubrix
