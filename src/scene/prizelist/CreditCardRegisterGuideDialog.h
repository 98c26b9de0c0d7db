#pragma once

#include "engine/CustomDialog.h"
#include "engine/FocusLostListener.h"
#include "engine/ReturnBrowserListener.h"
#include "platform/core/Callback.h"

namespace zubrix {

class PrizeListScene;
struct LayoutResult;

// Asks the player to confirm who they are by registering a payment card on the web, and offers buying
// coins as the other way. The prize list's notices open it once when the server asks for it, and go on
// when it closes.
//
// What the prize list can rely on:
// - The card button opens the card page in the browser; the return to the app closes the dialog once.
//   A browser that never takes the app to the background frees the dialog again after
//   BROWSER_WAIT_SECONDS, so that nothing waits for ever.
// - The charge button opens the coin purchase and closes the dialog at once; the notices go on meanwhile.
// - The close button says where to confirm later before the dialog goes; the back key closes it without.
class CreditCardRegisterGuideDialog : public CustomDialog,
                                      public ReturnBrowserListener,
                                      public FocusLostListener {
public:
    static constexpr const char* LAYOUT = "CreditCardRegisterGuide";
    static constexpr double BROWSER_WAIT_SECONDS = 3;

    CreditCardRegisterGuideDialog(const Ref<PrizeListScene>& scene, Callback closeCallback);

    bool isBusy() const { return processNow; }

    // --- ReturnBrowserListener ---
    void returnBrowser() override;
    // --- FocusLostListener ---
    void focusLost() override;

protected:
    void init() override;

private:
    void build(const LayoutResult& result);
    void showCreditCardRegisterPage();
    void showChargePage();
    void pushClose();
    void endBrowserWait();

    Weak<PrizeListScene> scene;
    // The card page is open and the app has not yet gone to the background.
    bool waitingForBrowser = false;
};

}  // namespace zubrix
