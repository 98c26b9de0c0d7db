/*
 * Runs a tutorial overlay from layout to end callback. init() requests the layout, setup() wraps
 * the built object in TutorialPages and calls start(), and setuped then opens getSprite() to
 * callers, among them the polling behind addWhenReady(). TutorialPages reports back through
 * nextFunc() and end(). The ended flag stops the polling and lets the closing work run once.
 */
#include "ui/BasicTutorialManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/TaskQueue.h"
#include "engine/TweenAnimator.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/SpineModel.h"
#include "ui/TutorialPages.h"

namespace zubrix {

BasicTutorialManager::BasicTutorialManager(std::weak_ptr<DisplayObjectContainer> scene, Ref<TaskQueue> queue,
                                           std::string layoutName)
    : scene(std::move(scene)), queue(std::move(queue)), layoutName(std::move(layoutName)) {}

void BasicTutorialManager::init() {
    Object::init();
    // With a queue the result may arrive after init() has returned, so sprite and pages_ can be
    // null until then.
    const auto built = whileAlive([this](const LayoutResult& result) { setup(result); });
    if (queue)
        Engine::setupLayoutForTask(*queue, layoutName, built);
    else
        Engine::setupLayout(layoutName, built);
}

void BasicTutorialManager::setup(const LayoutResult& result) {
    sprite = as<DisplayObjectContainer>(result.object);
    if (!sprite) {
        trace("[BasicTutorialManager] the tutorial " + layoutName + " could not be built");
        // Ended a turn later, so that a caller that sets the end callback after making the overlay hears it.
        ended = true;
        Engine::juggler().delayCall(*this, 0, [this] { endFunc(); });
        return;
    }
    pages_ = make<TutorialPages>(sprite, whileAlive([this] { nextFunc(); }), whileAlive([this] { end(); }));
    start();
}

void BasicTutorialManager::start() {
    const auto model = pages_ ? pages_->character(0) : nullptr;
    // Without a character to load there is nothing to wait for, so the overlay is ready at once.
    if (!model || model->resourceName().empty()) {
        setuped = true;
        return;
    }
    // Loaded again from the common skeletons, whatever the language; a model that fails leaves the page
    // without its character rather than the tutorial unready for ever.
    const Callback ready = whileAlive([this] {
        setuped = true;
        if (pages_) pages_->playCharacter(0);
    });
    // Success and failure share the same callback, so either outcome marks the overlay ready.
    model->load(model->resourceName(), false, ready, [ready](const std::string&) { ready(); });
}

void BasicTutorialManager::start4WebViewMode() {
    start();
    const auto parent = scene.lock();
    // Unlike poll(), this does not wait for setuped: a built overlay is added even while its
    // character is still loading.
    if (!parent || !sprite) return;
    parent->addChild(sprite);
    TweenAnimator::startItself(sprite, SHOW_TWEEN, true);
}

Ref<DisplayObjectContainer> BasicTutorialManager::getSprite() const {
    return setuped ? sprite : nullptr;
}

void BasicTutorialManager::addWhenReady(Callback beforeAdd) {
    poll(std::move(beforeAdd));
}

void BasicTutorialManager::poll(Callback beforeAdd) {
    // Ends the polling when the layout failed or the tutorial is over; otherwise the repeated
    // calls would go on with no overlay to find.
    if (ended) return;
    const auto overlay = getSprite();
    if (!overlay) {
        Engine::juggler().delayCall(*this, POLL_SECONDS, [this, beforeAdd] { poll(beforeAdd); });
        return;
    }
    // Runs even if the scene has gone by now, in which case nothing is added after it.
    if (beforeAdd) beforeAdd();
    if (const auto parent = scene.lock()) parent->addChild(overlay);
}

int BasicTutorialManager::currentPage() const {
    return pages_ ? pages_->currentPage() : 0;
}

void BasicTutorialManager::end() {
    // A second call finds the flag already set and returns, so the overlay is not disposed twice
    // and endFunc() is not repeated.
    if (std::exchange(ended, true)) return;
    if (sprite) {
        sprite->removeFromParent();
        sprite->dispose();
    }
    endFunc();
}

void BasicTutorialManager::endFunc() {
    // Emptied before the call, so the callback runs once and may itself set a new one.
    if (const auto callback = std::exchange(endCallback, nullptr)) callback();
}

void BasicTutorialManager::onDispose() {
    if (pages_) pages_->dispose();
    Object::onDispose();
}

}  // namespace zubrix
