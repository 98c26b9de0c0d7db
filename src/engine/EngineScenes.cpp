// The engine's scene switches, with their transition, and its layouts.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/EngineState.h"
#include "engine/IScene.h"
#include "engine/RsrcManager.h"
#include "engine/TaskQueue.h"
#include "engine/TweenAnimator.h"
#include "platform/controls/PopUpManager.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutParams.h"
#include "platform/runtime/Device.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// Serves twice: as the asset name looked up for the layout, and as the name of the plain sprite
// that takes over when no layout could be built.
constexpr const char* TRANSITION_LAYOUT = "SwitchSceneLayout";
// The tween target inside the layout. playTransition() starts both tweens on this path and then
// asks whether it is still moving.
constexpr const char* TRANSITION_PICTURE = "loading_crim";
constexpr const char* SHOW_TWEEN = "show";
constexpr const char* CLOSE_TWEEN = "close";

}  // namespace

// --- Scenes ---

void Engine::switchScene(const Ref<DisplayObject>& scene) {
    auto* engine = instance();
    if (!engine) throw std::logic_error("the engine has not started");
    auto& s = state();
    s.switching = true;
    scene->setPosition(sceneX(), sceneY());
    auto* contract = dynamic_cast<IScene*>(scene.get());
    // An object that is not an IScene has no progress to wait for, so it replaces all children at
    // once. An IScene is only prepared here; finishSwitch() puts it on display.
    if (!contract) {
        hideLoading();
        engine->removeBars();
        engine->removeCapture();
        engine->removeChildren(true);
        engine->addChild(scene);
        s.baseScene = scene;
        engine->addBarsAbove(true);
        return;
    }
    // The later switch wins: a scene still preparing, and its transition, go.
    if (s.pendingScene && s.pendingScene != scene) s.pendingScene->dispose();
    // The slot is emptied before the dispose, so code that runs during the dispose no longer finds
    // the old transition in the state.
    if (s.covering) std::exchange(s.covering, nullptr)->dispose();
    // Marks every callback of this switch. If scene A starts as generation 1 and B follows as 2, a
    // late report from A still carries 1 and is dropped. Asking for the same scene twice also
    // raises it, so only the newest set-up counts.
    const unsigned generation = ++s.switchGeneration;
    s.pendingScene = scene;
    s.timeScale = 1;
    showLoading(true);
    // The scene is captured weakly, so a set-up that never reports does not keep it alive.
    contract->setupProgress(scene->whileAlive([generation, weak = Weak<DisplayObject>(scene)](double ratio) {
        const auto ready = weak.lock();
        if (auto* engine = instance(); engine && ready && ratio == 1) engine->finishSwitch(ready, generation);
    }));
}

// Runs when the pending scene is ready. The first scene goes straight in; a later one waits until
// the transition has grown over the old scene, and swapScene() then exchanges them under that
// cover.
void Engine::finishSwitch(const Ref<DisplayObject>& scene, unsigned generation) {
    auto& s = state();
    // Both checks are needed: the generation rejects reports from an earlier switch, and the
    // pending scene is cleared once shown, so a second report of 1 after that does nothing.
    if (generation != s.switchGeneration || s.pendingScene != scene) return;
    if (!s.currentScene) {
        hideLoading();
        removeBars();
        addChildAt(scene, 0);
        s.currentScene = scene;
        s.baseScene = scene;
        s.pendingScene = nullptr;
        // The first scene comes without a transition: its switch is over once it stands.
        s.switching = false;
        addBarsAbove(kindOf(scene) != IScene::Kind::PrizeList);
        requestSideBars();
        return;
    }
    // Must come before the transition is added, because a native web view would show through it.
    setWebViewCapture(true);
    const auto transition = makeTransition();
    // Kept in the state so that a switch started during the show tween can dispose this
    // transition. swapScene() gives it up.
    s.covering = transition.object;
    addPopUp(transition.object, true);
    const bool covers =
        playTransition(transition, SHOW_TWEEN,
                       transition.object->whileAlive([generation, weakScene = Weak<DisplayObject>(scene),
                                                      weakTransition = Weak<DisplayObject>(transition.object),
                                                      params = transition.params](DisplayObject&) {
                           auto* engine = instance();
                           const auto ready = weakScene.lock();
                           const auto cover = weakTransition.lock();
                           if (engine && ready && cover)
                               engine->swapScene(ready, {cover, params}, generation);
                       }));
    // With no tween running there is no completion to wait for, so the scenes are exchanged right
    // away.
    if (!covers) swapScene(scene, transition, generation);
}

// Builds the transition afresh for each switch. A missing layout, a missing builder or a failed
// build all end in a bare sprite with null params, which playTransition() reads as nothing to
// play.
Engine::Transition Engine::makeTransition() {
    Transition transition;
    const auto layout = assetManager().object(TRANSITION_LAYOUT);
    if (layout && state().builder) {
        try {
            auto built = uiBuilder().load(layout, false);
            transition.object = std::move(built.object);
            transition.params = std::make_shared<const LayoutParams>(std::move(built.params));
        } catch (const std::exception& error) {
            traceLog(error, "the scene transition could not be built");
        }
    }
    if (!transition.object) {
        // Without its layout the transition still blocks touches; the scenes swap without a picture.
        transition.object = make<Sprite>();
        transition.object->setName(TRANSITION_LAYOUT);
    }
    return transition;
}

// Returns true when the tween is under way and the completion is still to come. On false the
// caller has to carry out the next step itself, or the switch would stop there.
bool Engine::playTransition(const Transition& transition, const char* tween, TweenCompletion completion) {
    if (!transition.params) return false;
    try {
        TweenAnimator::startBuiltin(transition.object, *transition.params,
                                    TweenAnimator::Paths(std::vector<std::string>{TRANSITION_PICTURE}), tween,
                                    std::move(completion));
    } catch (const std::exception& error) {
        // A transition that cannot play must not hold the switch under its cover.
        traceLog(error, "the scene transition could not play");
        return false;
    }
    return TweenAnimator::isRunning(*transition.object, TRANSITION_PICTURE);
}

// Exchanges the scenes under the cover, then starts the close tween. The order matters: shared
// overlays are taken out first, then the old scene goes, then the new one is placed at child 0.
void Engine::swapScene(const Ref<DisplayObject>& scene, const Transition& transition, unsigned generation) {
    auto& s = state();
    if (generation != s.switchGeneration) return;
    // From here a later switch no longer disposes this transition; it closes and removes itself.
    s.covering = nullptr;
    hideLoading();
    auto& contract = dynamic_cast<IScene&>(*scene);
    // The textures are kept only when one prize list follows another; every other pairing calls
    // the hook with the names that the new scene wants to keep.
    if (kindOf(s.currentScene) != IScene::Kind::PrizeList || contract.sceneKind() != IScene::Kind::PrizeList)
        call(s.hooks.releasePrizeTextures, contract.getNoDeletePrizeTextureNames());
    removeBars();
    if (captureImage && captureImage->parent() == this) removeCapture();
    closeBalloon();
    if (balloonCloser) balloonCloser->removeFromParent();
    // The readout outlives the scenes. Taken out before the list below is made, it escapes the
    // removal and can be added again for test users.
    txtMemory->removeFromParent();
    // The old scene, then the pop-ups below the transition in their order, then its own overlay. What goes
    // may take others with it (a closing transition its overlay), so the list is taken first.
    std::vector<Ref<DisplayObject>> below(children().begin(),
                                          children().begin() + childIndex(transition.object.get()));
    // Takes just what lies under the transition: with the transition at index 3, children 0, 1 and
    // 2 go. The parent check passes over those that an earlier removal already took along.
    for (const auto& child : below)
        if (child->parent() == this) removeChild(child.get(), true);
    // These references would otherwise hold the old scene until the function ends, past the point
    // where memory is trimmed.
    below.clear();
    addChildAt(scene, 0);
    s.currentScene = scene;
    s.baseScene = scene;
    s.pendingScene = nullptr;
    // The old scene is gone: the memory that it held goes back to the system before the new scene's own
    // needs come.
    Device::trimMemory();
    addBarsAbove(contract.sceneKind() != IScene::Kind::PrizeList);
    requestSideBars();
    if (s.hooks.isTestUser && s.hooks.isTestUser()) {
        txtMemory->setVisible(true);
        addChild(txtMemory);
    }

    // The last step, run by the close tween or directly when that cannot play. Everything is
    // checked again because another switch may have begun meanwhile.
    const auto uncovered = [generation, weakScene = Weak<DisplayObject>(scene),
                            weakTransition = Weak<DisplayObject>(transition.object)] {
        auto& s = state();
        if (const auto cover = weakTransition.lock(); cover && PopUpManager::isPopUp(cover.get()))
            PopUpManager::removePopUp(cover.get(), true);
        // If a newer switch has started, the flag belongs to it and stays set.
        if (generation == s.switchGeneration) s.switching = false;
        if (const auto shown = weakScene.lock(); shown && !shown->isDisposed() && shown == s.currentScene)
            dynamic_cast<IScene&>(*shown).endSwitchSceneAnime();
    };
    if (!playTransition(transition, CLOSE_TWEEN,
                        transition.object->whileAlive([uncovered](DisplayObject&) { uncovered(); })))
        uncovered();
}

// Shows a scene as a pop-up over the current one, which stays current. An IScene appears once it
// reports 1, any other object at once; there is no generation, so several pushes can prepare side
// by side.
void Engine::pushScene(const Ref<DisplayObject>& scene, bool needLoading) {
    scene->setPosition(sceneX(), sceneY());
    auto* contract = dynamic_cast<IScene*>(scene.get());
    if (!contract) {
        if (needLoading) hideLoading();
        addPopUp(scene, true);
        return;
    }
    if (needLoading) showLoading(true);
    contract->setupProgress(scene->whileAlive([needLoading, weak = Weak<DisplayObject>(scene)](double ratio) {
        const auto ready = weak.lock();
        if (!ready || ratio != 1) return;
        if (needLoading) hideLoading();
        addPopUp(ready, true);
    }));
}

// Null until the first switch has finished; a scene still preparing is not returned.
Ref<DisplayObject> Engine::getScene() {
    return state().currentScene;
}

bool Engine::titleNow() {
    return kindOf(state().currentScene) == IScene::Kind::Title;
}

bool Engine::isSwitching() {
    return state().switching;
}

// --- Layouts ---

namespace {

// The common end of each layout failure. The layout's callback is not called in that case.
void failToTitle(const std::string& message) {
    trace(message);
    call(Engine::hooks().failToTitle, message);
}

}  // namespace

void Engine::setupLayout(const std::string& layout, LayoutCallback callback) {
    // A brace marks the string as JSON text; without one it is a name. "menu" is looked up among
    // the held assets first and then loaded from "rsrc/json/menu.json", so the callback may come
    // before this returns or later.
    if (layout.find('{') == std::string::npos) {
        if (const auto held = assetManager().object(layout)) return setupLayout(held, std::move(callback));
        RsrcManager::getInstance().loadLayoutData(
            "rsrc/json/" + layout + ".json",
            [layout, callback = std::move(callback)](Ref<const Json> data, bool failed) {
                if (!data || failed) return failToTitle("the layout " + layout + " could not be loaded");
                setupLayout(std::shared_ptr<const Json>(data), callback);
            });
        return;
    }
    std::shared_ptr<const Json> parsed;
    try {
        parsed = std::make_shared<const Json>(Json::parse(layout));
    } catch (const Json::exception& error) {
        return failToTitle(std::string("a layout could not be read: ") + error.what());
    }
    setupLayout(parsed, std::move(callback));
}

void Engine::setupLayout(std::shared_ptr<const Json> layout, LayoutCallback callback) {
    // The closure shares ownership of the layout, so it can run long after this call when a
    // preload hook holds it back.
    auto build = [layout, callback = std::move(callback)] {
        LayoutResult result;
        try {
            result = uiBuilder().load(layout, false);
        } catch (const std::exception& error) {
            traceLog(error);
            return failToTitle(std::string("a layout could not be built: ") + error.what());
        }
        // Outside the try block, so an exception thrown by the callback is not reported as a
        // layout that could not be built.
        call(callback, result);
    };
    if (auto& preload = hooks().preloadLayout)
        preload(layout, std::move(build));
    else
        build();
}

void Engine::setupLayoutForTask(TaskQueue& queue, const std::string& layout, LayoutCallback callback) {
    // The task ends only after the callback has had its result, even when the layout has to be
    // loaded first.
    queue.addTask([layout, callback, done = queue.doneCallback<>()] {
        setupLayout(layout, [callback, done](const LayoutResult& result) {
            call(callback, result);
            done();
        });
    });
}

}  // namespace zubrix
