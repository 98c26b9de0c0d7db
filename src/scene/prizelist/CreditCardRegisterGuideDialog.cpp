/*
 * Offers card registration in the browser or a coin purchase, and closes once either is done. The
 * card path spans several callbacks: showCreditCardRegisterPage() takes the processNow lock and
 * registers the dialog for focus loss and browser return, then returnBrowser() closes it. If the
 * focus is never lost, endBrowserWait() undoes all of that. waitingForBrowser tells the timer
 * which of the two happened.
 */
#include "scene/prizelist/CreditCardRegisterGuideDialog.h"

#include <utility>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "net/HttpConnector.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "scene/prizelist/PrizeListScene.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {

// The scene is kept as a weak reference, so the dialog does not keep the prize list alive.
CreditCardRegisterGuideDialog::CreditCardRegisterGuideDialog(const Ref<PrizeListScene>& scene,
                                                             Callback closeCallback)
    : CustomDialog(std::move(closeCallback)), scene(scene) {}

void CreditCardRegisterGuideDialog::init() {
    CustomDialog::init();
    // Until its layout arrives the request holds the dialog; from its show on, the pop-up layer does.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) { self->build(result); });
}

void CreditCardRegisterGuideDialog::build(const LayoutResult& result) {
    if (isDisposed()) {
        // Nothing else takes over the finished layout once the dialog is gone, so it is disposed
        // of here.
        if (result.object) result.object->dispose();
        return;
    }
    sprite = as<Sprite>(result.object);
    if (!sprite) return;
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // other entries convert to it.
    for (const auto& [name, key] : {std::pair{"txtTitle", "register.guide.title"},
                                    {"txtInfo", "register.guide.info"},
                                    {"txtCat", "register.guide.cat.talk"},
                                    {"txtCardDesc", "register.guide.card.desc"},
                                    {"txtCard", "register.guide.btn.card"},
                                    {"txtChargeDesc", "register.guide.charge.desc"},
                                    {"txtCharge", "register.guide.btn.charge"},
                                    {"txtClose", "register.guide.btn.close"}}) {
        if (const auto field = DisplayUtil::find(*sprite, name))
            field->setProperty("text", GameSetting::getUIText(key));
    }
    const auto wire = [this](const char* name, void (CreditCardRegisterGuideDialog::*handler)()) {
        if (const auto button = DisplayUtil::find(*sprite, name))
            button->addEventListener(Event::TRIGGERED, this, [this, handler](Event&) { (this->*handler)(); });
    };
    wire("btnCard", &CreditCardRegisterGuideDialog::showCreditCardRegisterPage);
    wire("btnCharge", &CreditCardRegisterGuideDialog::showChargePage);
    wire("btnClose", &CreditCardRegisterGuideDialog::pushClose);
    show(true);
}

void CreditCardRegisterGuideDialog::showCreditCardRegisterPage() {
    if (processNow || isClosing()) return;
    processNow = true;
    waitingForBrowser = true;
    const auto self = refOf(this);
    // Both listeners are set before the page is opened, so that a quick switch to the browser is
    // not missed.
    Engine::setReturnBrowserListener(std::static_pointer_cast<ReturnBrowserListener>(self));
    Engine::setFocusLostListener(std::static_pointer_cast<FocusLostListener>(self));
    HttpConnector::main().showCreditCardRegisterPage();
    // The timer is not cancelled on focus loss. If the app goes to the background after 1 s, the
    // call at 3 s finds waitingForBrowser false and leaves the lock and the return listener in
    // place.
    Engine::juggler().delayCall(*this, BROWSER_WAIT_SECONDS, [this] { endBrowserWait(); });
}

void CreditCardRegisterGuideDialog::focusLost() {
    // The return to the foreground closes the dialog.
    waitingForBrowser = false;
}

// The browser never took the app to the background: the player may choose again.
void CreditCardRegisterGuideDialog::endBrowserWait() {
    if (!std::exchange(waitingForBrowser, false)) return;
    // With the listeners gone, a later trip to the background and back no longer closes the
    // dialog.
    Engine::setReturnBrowserListener({});
    Engine::setFocusLostListener({});
    processNow = false;
}

void CreditCardRegisterGuideDialog::returnBrowser() {
    // Keeps a timer that is still running from freeing the lock while the dialog closes.
    waitingForBrowser = false;
    procClose(true, true);
}

void CreditCardRegisterGuideDialog::showChargePage() {
    if (processNow || isClosing()) return;
    processNow = true;
    // If the prize list is already gone, the purchase is skipped and the dialog still closes.
    if (const auto list = scene.lock()) list->procCharge(false, true);
    procClose(true, true);
}

void CreditCardRegisterGuideDialog::pushClose() {
    if (isClosing()) return;
    Engine::blurScene(false);
    // The dialog closes only from the message's answer, so it stays until the player has dealt
    // with the message.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("register.guide.after.close"),
                        whileAlive([this](int) { procClose(); }));
}

}  // namespace zubrix
