#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ILoadingPopUp.h"
#include "platform/display/Sprite.h"

namespace zubrix {

class LayoutParams;

// The spinning indicator of the loading pop-up, built from the layout "loading" that start-up puts in the
// engine's asset manager with its embedded textures; without that layout it is an invisible blocker. It
// never takes a touch: what it blocks, the pop-up layer's modal overlay blocks.
class LoadingDialog : public Sprite, public ILoadingPopUp {
public:
    static constexpr const char* LAYOUT = "loading";

    // Hides and stops the indicator and leaves the pop-up layer, which disposes it.
    void close() override;

    const Ref<DisplayObject>& indicator() const { return sprite; }

    // The indicator has no message of its own: it shows nothing and answers 0 at once, as a box closed
    // with its first button would.
    void showMessageDialog(int type, const std::string& message, std::function<void(int answer)> callback,
                           const std::optional<std::string>& title = std::nullopt);

protected:
    void init() override;
    void onDispose() override;

private:
    void stopTweens();

    Ref<DisplayObject> sprite;
    std::shared_ptr<const LayoutParams> params;
};

}  // namespace zubrix
