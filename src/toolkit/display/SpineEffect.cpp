/*
 * Loads a skeleton by name and shows it on demand, holding at most one at a time. A new name drops
 * the old skeleton and starts a load, and the arrival builds the new one. It joins the display
 * list and the clock only in show(); a show() that comes too early is remembered in showPending
 * and carried out on arrival.
 */
#include "toolkit/display/SpineEffect.h"

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {

void SpineEffect::init() {
    Sprite::init();
    setTouchable(false);
}

const PropertyTable& SpineEffect::propertyTable() {
    using E = SpineEffect;
    static const PropertyTable table = PropertyTable(Sprite::propertyTable())
                                           .text<E>("resourceName", &E::resourceName, &E::setResourceName)
                                           .text<E>("state", &E::state, &E::setState)
                                           .boolean<E>("loop", &E::loop, &E::setLoop)
                                           .boolean<E>("autoStart", &E::autoStart, &E::setAutoStart);
    return table;
}

void SpineEffect::setResourceName(const std::string& name) {
    if (name == resourceName_) return;
    resourceName_ = name;
    release();
    if (name.empty()) return;
    // Cleared before the call, because a skeleton at hand can arrive inside it and set the flag;
    // clearing afterwards would undo that.
    loaded = false;
    SpineUtil::loadSkeletonAnimation(
        name, false, whileAlive([this](SpineResource resource) { arrive(std::move(resource)); }),
        whileAlive([this](const std::string& reason) {
            trace("[SpineEffect] cannot load " + reason);
            loaded = true;
        }));
}

void SpineEffect::arrive(SpineResource resource) {
    release();
    animation = make<SkeletonAnimation>(std::move(resource));
    loaded = true;
    if (std::exchange(showPending, false)) show();
}

void SpineEffect::release() {
    if (!animation) return;
    service<DisplayClock>().juggler().remove(animation.get());
    animation->removeFromParent();
    // The member is emptied before the disposal runs, so code called from it finds no skeleton
    // here.
    std::exchange(animation, nullptr)->dispose();
}

void SpineEffect::setState(std::string state) {
    currentState = std::move(state);
    // Before the arrival this plays nothing, but the stored state is what show() will start.
    if (autoStart_ && !currentState.empty()) changeAnimation(currentState, loop_);
}

void SpineEffect::setLoop(bool loop) {
    loop_ = loop;
    if (autoStart_) changeAnimation(currentState, loop_);
}

void SpineEffect::setAutoStart(bool autoStart) {
    autoStart_ = autoStart;
    if (autoStart && animation) show();
}

void SpineEffect::show() {
    if (!animation) {
        showPending = true;
        return;
    }
    addChild(animation);
    service<DisplayClock>().juggler().add(animation);
    changeAnimation(currentState, loop_);
}

void SpineEffect::hide() {
    showPending = false;
    release();
}

Ref<skeleton::TrackEntry> SpineEffect::changeAnimation(const std::string& state, bool loop) {
    // Returns before anything is stored, so an unknown name leaves the loop flag and the running
    // track as they were.
    if (state.empty() || !animation || !animation->resource().data->findAnimation(state)) return nullptr;
    currentState = state;
    loop_ = loop;
    auto entry = animation->state().set(0, state, loop);
    // Poses at once; otherwise the old pose would stay until the next clock tick.
    animation->refresh();
    return entry;
}

skeleton::Slot* SpineEffect::findSlot(std::string_view name) const {
    return animation ? animation->skeleton().findSlot(name) : nullptr;
}

void SpineEffect::onDispose() {
    release();
    Sprite::onDispose();
}

}  // namespace zubrix
