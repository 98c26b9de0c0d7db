#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zubrix {

// What the engine asks of a scene. A scene is a display object that also implements this; the engine
// places it, prepares it through setupProgress() and shows it once that reports exactly 1.
class IScene {
public:
    using Progress = std::function<void(double ratio)>;

    // The scenes that the engine treats apart.
    enum class Kind { Other, Title, PrizeList, CraneGame };

    virtual ~IScene() = default;

    // Prepares the scene and reports progress; 1 means ready. Reports after the scene is disposed are
    // ignored.
    virtual void setupProgress(Progress onProgress) = 0;

    // Around the catch-up after the app returns to the foreground.
    virtual void onFocusGainedStart() {}
    virtual void onFocusGainedFinish() {}
    // One step of the catch-up: the real time reached so far and the step's length (at most 10000 ms).
    virtual void advanceTimeOnFocusGained(std::uint32_t /*time*/, std::uint32_t /*passedMs*/) {}
    // The device's wall clock went back while the app was away.
    virtual void timeBacked() {}

    // Prize textures to keep when this scene becomes current; none keeps none.
    virtual std::optional<std::vector<std::string>> getNoDeletePrizeTextureNames() const {
        return std::nullopt;
    }

    // A native web view cannot be covered by overlays: while one is shown, the scene swaps it for a picture.
    virtual void setServiceListWebViewVisible(bool /*visible*/) {}
    virtual bool needServiceListWebViewCapture() const { return false; }
    virtual void setServiceListWebViewCapture(bool /*on*/) {}

    // The transition has closed; the scene is fully shown.
    virtual void endSwitchSceneAnime() {}

    virtual Kind sceneKind() const { return Kind::Other; }
};

}  // namespace zubrix
