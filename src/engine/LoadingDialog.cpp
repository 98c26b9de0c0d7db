/*
 * Builds the indicator from its layout at initialisation, starts the layout's tweens, and stops
 * them again on closing or disposal. The sprite and its parameters are set together in init(), so
 * a null sprite means that no layout was found and there is nothing to hide, stop or dispose.
 */
#include "engine/LoadingDialog.h"

#include "engine/Engine.h"
#include "platform/controls/PopUpManager.h"
#include "platform/core/Callback.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/layout/TweenBuilder.h"

namespace zubrix {

void LoadingDialog::init() {
    Sprite::init();
    setName("loading");
    setTouchable(false);
    const auto layout = Engine::assetManager().object(LAYOUT);
    if (!layout) return;
    auto built = Engine::uiBuilder().load(layout, false);
    sprite = built.object;
    params = std::make_shared<const LayoutParams>(std::move(built.params));
    sprite->setTouchable(false);
    addChild(sprite);
    // Kept params serve the stop as well: stopTweens() passes the same sprite and parameters.
    if (const auto& tweens = Engine::uiBuilder().tweenBuilder()) tweens->start(sprite, *params);
}

void LoadingDialog::showMessageDialog(int, const std::string&, std::function<void(int)> callback,
                                      const std::optional<std::string>&) {
    call(callback, 0);
}

void LoadingDialog::stopTweens() {
    if (!sprite) return;
    if (const auto& tweens = Engine::uiBuilder().tweenBuilder()) tweens->stop(sprite, params.get());
}

void LoadingDialog::close() {
    if (sprite) sprite->setVisible(false);
    stopTweens();
    // The removal disposes this dialog; nothing here touches it afterwards.
    if (PopUpManager::isPopUp(this)) PopUpManager::removePopUp(this, true);
}

// Disposal can come without close(), so the tweens are stopped here too; after close() this is a
// second stop.
void LoadingDialog::onDispose() {
    trace("[LoadingDialog] dispose");
    stopTweens();
    if (sprite) sprite->dispose();
    Sprite::onDispose();
}

}  // namespace zubrix
