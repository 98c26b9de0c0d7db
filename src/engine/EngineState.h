#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/AppTouchProcessor.h"
#include "engine/CheckMergeUserListener.h"
#include "engine/DesignFit.h"
#include "engine/Engine.h"
#include "engine/FocusLostListener.h"
#include "engine/IScene.h"
#include "engine/JugglerEx.h"
#include "engine/ReturnBrowserListener.h"
#include "platform/core/Callback.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Display.h"
#include "platform/layout/LayoutBuilder.h"

namespace zubrix {

// What the engine keeps, shared by the files of its parts (engine/Engine*.cpp) and by nothing else.
struct Engine::State {
    Weak<Engine> engine;
    Weak<Display> display;
    Ref<AppTouchProcessor> touches;
    EngineHooks hooks;
    EngineStart start;
    DesignFit fit;
    PlatformInfo platform;
    std::string applicationVersion;
    double serverTimeOffsetMs = std::numeric_limits<double>::quiet_NaN();
    Ref<AssetManager> assets = make<AssetManager>();
    std::shared_ptr<LayoutBuilder> builder;

    std::uint32_t now = 0;
    std::uint32_t then = 0;
    std::uint32_t elapsed = 0;
    std::uint32_t currentTime = 0;
    std::uint32_t lastTime = 0;
    std::uint32_t nextReadout = 0;
    double timeScale = 1;
    Ref<JugglerEx> juggler = make<JugglerEx>();
    Ref<JugglerEx> loading = make<JugglerEx>();

    // Unset while time runs. A clock that starts at 0 may well suspend at 0.
    std::optional<std::uint32_t> suspendedSince;
    bool suspendedByRequest = false;
    std::optional<std::int64_t> wallAtLoss;
    bool active = true;
    bool resuming = false;
    bool catchUpWaiting = false;
    std::int64_t remaining = 0;
    std::uint32_t position = 0;

    std::set<std::string> reportHeads;
    int errorCount = 0;
    std::weak_ptr<FocusLostListener> focusLost;
    std::weak_ptr<ReturnBrowserListener> returnBrowser;
    std::weak_ptr<CheckMergeUserListener> checkMergeUser;

    Ref<DisplayObject> currentScene;
    // The scene at child 0: the current one, or the boot scene before the first switch.
    Weak<DisplayObject> baseScene;
    Ref<DisplayObject> pendingScene;
    // The transition while it grows over the old scene; once it shrinks off the new one it is on its own.
    Ref<DisplayObject> covering;
    unsigned switchGeneration = 0;
    bool switching = false;

    Ref<DisplayObject> loadingPopUp;
    std::uint64_t blursShown = 0;
    std::vector<Weak<DisplayObject>> leavingPopUps;
    Weak<const Object> backKeyOwner;
    Callback backKey;
    bool sideBarRequested = false;
};

// The scene's own kind; Other for a scene that does not say.
inline IScene::Kind kindOf(const Ref<DisplayObject>& scene) {
    const auto* contract = dynamic_cast<const IScene*>(scene.get());
    return contract ? contract->sceneKind() : IScene::Kind::Other;
}

// Has the current scene capture its service list's web view, or let it go, where the scene asks for that.
inline void setWebViewCapture(bool on) {
    const auto scene = Engine::getScene();
    auto* contract = dynamic_cast<IScene*>(scene.get());
    if (contract && contract->needServiceListWebViewCapture()) contract->setServiceListWebViewCapture(on);
}

}  // namespace zubrix
