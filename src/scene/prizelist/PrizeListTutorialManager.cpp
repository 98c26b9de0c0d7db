/*
 * Runs the first-visit pages over the prize list and hands control back when they end. init()
 * queues the layout, setup() wraps it in pages, and end() removes the overlay and resumes the
 * list. The list owns this object, so it is held weakly here to avoid a cycle.
 */
#include "scene/prizelist/PrizeListTutorialManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/TweenAnimator.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutResult.h"
#include "scene/prizelist/PrizeListScene.h"
#include "ui/BasicTutorialManager.h"
#include "ui/TutorialPages.h"

namespace zubrix {

PrizeListTutorialManager::PrizeListTutorialManager(std::weak_ptr<PrizeListScene> scene, TaskQueue& queue)
    : scene(std::move(scene)), queue(queue) {}

void PrizeListTutorialManager::init() {
    Object::init();
    Engine::setupLayoutForTask(queue, LAYOUT,
                               whileAlive([this](const LayoutResult& result) { setup(result); }));
}

void PrizeListTutorialManager::setup(const LayoutResult& result) {
    sprite = as<DisplayObjectContainer>(result.object);
    // With no sprite, firstVisitShows() stays false and the list runs its notices without waiting
    // for the pages.
    if (!sprite) return trace("[PrizeListTutorialManager] the first-visit pages could not be built");
    pages_ = make<TutorialPages>(sprite, nullptr, whileAlive([this] { end(); }));
}

void PrizeListTutorialManager::start() {
    if (pages_) pages_->playCharacter(0);
}

void PrizeListTutorialManager::start4WebViewMode() {
    start();
    const auto list = scene.lock();
    if (!list || !sprite) return;
    list->addChild(sprite);
    TweenAnimator::startItself(sprite, BasicTutorialManager::SHOW_TWEEN, true);
}

void PrizeListTutorialManager::end() {
    if (sprite) {
        sprite->removeFromParent();
        sprite->dispose();
        // Cleared so that firstVisitShows() turns false before the list resumes.
        sprite = nullptr;
    }
    const auto list = scene.lock();
    // A disposed list can still be locked while something holds a Ref to it, so both cases are
    // checked.
    if (!list || list->isDisposed()) return;
    list->showAddTutorialFrame(true);
    list->procLoginMessage();
}

void PrizeListTutorialManager::onDispose() {
    if (pages_) pages_->dispose();
    Object::onDispose();
}

}  // namespace zubrix
