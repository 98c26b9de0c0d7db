#pragma once

#include "engine/ReturnBrowserListener.h"
#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class DisplayObjectContainer;
class SpineModel;
class Sprite;
struct LayoutResult;

// Asks the player, through Mochi, whether they enjoy the game: a pleased player is led to the store's
// review page, a displeased one to the contact page.
//
// What a caller can rely on:
// - It is no dialog: a layout sprite on top of the scene, with no blur and no back key, whose full-screen
//   cover keeps taps from the scene below. A scene switch takes it away, and then it calls nothing.
// - It writes nothing to the device: whether it shows again is the server's call.
// - Its buttons answer only once it has faded in and until it starts to close, so a quick second tap
//   opens no second page; it closes once, and `closeCB` runs once, after it has left the scene.
// - After the store page it waits for the return to the app; the No button still ends it meanwhile.
class ReviewGuidePanel : public Object, public ReturnBrowserListener {
public:
    static constexpr const char* LAYOUT = "ReviewGuide";
    static constexpr double SHOW_DELAY_SECONDS = 0.5;
    static constexpr int PHASE_NONE = -1;
    static constexpr int PHASE_INIT = 0;
    static constexpr int PHASE_INIT_NO = 1;
    static constexpr int PHASE_CONFIRM_REVIEW = 2;
    static constexpr int PHASE_NO_REVIEW = 3;

    ReviewGuidePanel(const Ref<DisplayObjectContainer>& scene, Callback callback);

    const Ref<Sprite>& getSprite() const { return sprite; }
    void show();
    void setCloseCallback(Callback callback) { closeCB = std::move(callback); }
    int phase() const { return phase_; }
    bool acceptsTaps() const { return shown && !closing; }

    // --- ReturnBrowserListener ---
    void returnBrowser() override;

protected:
    void init() override;

private:
    void build(const LayoutResult& result);
    void changePhase(int phase);
    void onYes();
    void onNo();
    void close();

    Weak<DisplayObjectContainer> scene;
    Callback closeCB;
    Ref<Sprite> sprite;
    Ref<DisplayObject> txt;
    Ref<DisplayObject> btnYes;
    Ref<DisplayObject> btnNo;
    Ref<DisplayObject> btnClose;
    Ref<SpineModel> spineChara;
    int phase_ = PHASE_NONE;
    bool shown = false;
    bool closing = false;
    bool waitingForBrowser = false;
};

}  // namespace zubrix
