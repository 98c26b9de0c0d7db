/*
 * Shows the invitation code and runs one share at a time, with processNow as the lock. share()
 * takes the lock and either shows a message or hands an address to the browser through
 * openAndCheck(). From there two events compete: focusLost() means that the app went to the
 * background, and the delayed call means that it did not. Whichever comes first ends the check and
 * frees the lock.
 */
#include "scene/prizelist/ConfirmInviteCodeDialog.h"

#include <utility>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "platform/core/Trace.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Browser.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Http.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

constexpr const char* PLACEHOLDER = "%1$s";

// Ties a share button and its label in the layout to the label's text key and the way that a tap
// shares.
struct Button {
    const char* button;
    const char* label;
    const char* key;
    ConfirmInviteCodeDialog::Share way;
};

constexpr Button SHARE_BUTTONS[] = {
    {"btnClipboard", "txtClipboard", "invite.btn.clipboard", ConfirmInviteCodeDialog::Share::Clipboard},
    {"btnTwitter", "txtTwitter", "invite.btn.twitter", ConfirmInviteCodeDialog::Share::Twitter},
    {"btnFacebook", "txtFacebook", "invite.btn.facebook", ConfirmInviteCodeDialog::Share::Facebook},
    {"btnWhatsApp", "txtWhatsApp", "invite.btn.whatsapp", ConfirmInviteCodeDialog::Share::WhatsApp},
    {"btnLINE", "txtLINE", "invite.btn.LINE", ConfirmInviteCodeDialog::Share::Line},
};

}  // namespace

// Only the text is escaped, before it goes in, so the pattern's own separators keep their meaning.
// With the pattern "p?a=%1$s&b=1", the text "X&Y" gives "p?a=X%26Y&b=1".
std::string ConfirmInviteCodeDialog::shareAddress(const std::string& pattern, const std::string& text) {
    return StringUtil::replaceFirst(pattern, PLACEHOLDER, Http::escape(text));
}

void ConfirmInviteCodeDialog::init() {
    CustomDialog::init();
    // The captured reference keeps the dialog alive until the layout arrives; one that was closed
    // or disposed meanwhile is not built.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) {
        if (!self->isDisposed() && !self->isClosing()) self->build(result);
    });
}

void ConfirmInviteCodeDialog::build(const LayoutResult& result) {
    sprite = as<Sprite>(result.object);
    if (!sprite) {
        Engine::traceLog("the invitation dialog could not be built");
        return procClose();
    }
    setPartText("txtDesc", text("invite.your.code"));
    setPartText("txtClose", GameSetting::getUIText("common.close"));
    for (const auto& entry : SHARE_BUTTONS) {
        setPartText(entry.label, GameSetting::getUIText(entry.key));
        // The way is copied into each handler, so a button keeps its own. A button that the layout
        // lacks is skipped.
        if (const auto button = DisplayUtil::find(*sprite, entry.button))
            button->addEventListener(Event::TRIGGERED, this, [this, way = entry.way](Event&) { share(way); });
    }
    if (const auto close = DisplayUtil::find(*sprite, "btnClose"))
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    show();
}

// The code goes in unescaped, because the clipboard needs readable text; shareAddress() does the
// escaping for addresses.
std::string ConfirmInviteCodeDialog::text(const char* key) const {
    return StringUtil::replaceFirst(GameSetting::getUIText(key), PLACEHOLDER, inviteCode);
}

void ConfirmInviteCodeDialog::share(Share way) {
    if (processNow || isClosing()) return;
    processNow = true;
    // Frees the lock when the clipboard message closes. The ways that open a page do not use it:
    // their lock ends in focusLost() or in the delayed call.
    const auto ready = whileAlive([this] { processNow = false; });
    switch (way) {
        case Share::Clipboard:
            Clipboard::setText(text("invite.clipboard.text"));
            return message(GameSetting::getUIText("invite.complete.clipboard"), ready);
        case Share::Twitter:
            return openAndCheck(
                shareAddress(GameSetting::getOtherText("url.twitter"), text("invite.twitter.text")));
        case Share::Facebook:
            // The page cannot take a text in its address, so the player pastes it there.
            Clipboard::setText(text("invite.facebook.text"));
            // The lock stays on while this notice shows and passes to openAndCheck() when it
            // closes, so no second share can start in between.
            return message(GameSetting::getUIText("invite.notice.facebook"),
                           whileAlive([this] { openAndCheck(GameSetting::getOtherText("url.facebook")); }),
                           GameSetting::getUIText("invite.btn.facebook"));
        case Share::WhatsApp:
            return openAndCheck(
                shareAddress(GameSetting::getOtherText("url.whatsapp"), text("invite.whatsapp.text")));
        case Share::Line:
            return openAndCheck(
                shareAddress(GameSetting::getOtherText("url.LINE"), text("invite.LINE.text")));
    }
}

void ConfirmInviteCodeDialog::message(const std::string& body, std::function<void()> closed,
                                      const std::optional<std::string>& button) {
    // `closed` is called whatever the answer is and without a check for empty, so a caller with
    // nothing to do passes an empty lambda, not an empty function.
    MessageDialog::show(
        MessageDialog::TYPE_MESSAGE, body, [closed = std::move(closed)](int) { closed(); }, std::nullopt,
        button, std::nullopt, false, false);
}

void ConfirmInviteCodeDialog::openAndCheck(const std::string& address) {
    // A failed open is only traced. The check still runs, so unless the app loses focus for
    // another reason the player gets the "not found" message after 3 s.
    if (!Browser::open(address)) trace("[ConfirmInviteCodeDialog] the share page could not be opened");
    Engine::showLoading();
    Engine::setFocusLostListener(std::static_pointer_cast<FocusLostListener>(refOf(this)));
    delayCall = Engine::juggler().delayCall(*this, APP_CHECK_SECONDS, [this] {
        endAppCheck();
        // The share has ended with the word: the dialog takes its buttons and the back key again at once.
        processNow = false;
        message(GameSetting::getUIText("invite.not.found.app"), [] {});
    });
}

void ConfirmInviteCodeDialog::focusLost() {
    // Without a pending check the loss of focus has nothing to do with a share and must not touch
    // the lock.
    if (!delayCall) return;
    endAppCheck();
    processNow = false;
}

void ConfirmInviteCodeDialog::endAppCheck() {
    // The field is cleared before the removal, so isCheckingApp() is false from here on, while the
    // local reference keeps the call alive. This also runs from inside the delayed call itself.
    if (const auto call = std::exchange(delayCall, nullptr)) Engine::juggler().remove(call.get());
    Engine::setFocusLostListener({});
    Engine::hideLoading();
}

void ConfirmInviteCodeDialog::onDispose() {
    // A scene switch may sweep the dialog away while it waits; the loading pop-up goes with the scene.
    if (const auto call = std::exchange(delayCall, nullptr)) Engine::juggler().remove(call.get());
    CustomDialog::onDispose();
}

}  // namespace zubrix
