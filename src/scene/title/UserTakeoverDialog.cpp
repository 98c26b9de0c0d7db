/*
 * Collects a mail address and a password, sends them as a takeover request and turns the answer
 * into a new device identifier or a message. The layout arrives asynchronously, and only then are
 * the controls wired and the dialog shown. From the press on, processNow is the lock: it is taken
 * before the input is checked and held through request and message. Paths that let the player try
 * again release it, while those that close the dialog after an answer leave it set.
 */
#include "scene/title/UserTakeoverDialog.h"

#include <optional>
#include <utility>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// Typed in the dialogs' body font, as the nickname is.
constexpr const char* INPUT_FONT = "std_thin";
constexpr double INPUT_FONT_SIZE = 28;

// The text is a key for getUIText, not the words shown; inquiry selects the message type with the
// contact page behind its yes button.
struct Refusal {
    const char* text;
    bool inquiry;
};

// What the player is told of a code other than success and the unplayed account, and whether the contact
// page is offered with it.
Refusal refusalOf(std::int32_t code) {
    switch (code) {
        // An unknown user and a wrong password share one text, so the player is not told which of
        // the two entries failed.
        case Constants::TAKEOVER_RESPONSE_NO_USER:
        case Constants::TAKEOVER_RESPONSE_NO_PASSWORD:
        case Constants::TAKEOVER_RESPONSE_INVALID_PASSWORD: return {"takeover.err.notfound.user", true};
        case Constants::TAKEOVER_RESPONSE_SAME_USER: return {"takeover.err.same.user", false};
        case Constants::TAKEOVER_RESPONSE_FREE_GETTER: return {"takeover.err.free.getter", true};
        case Constants::TAKEOVER_RESPONSE_HAS_NO_SHIPPING: return {"takeover.err.has.noshipping", false};
        // Depends on the numeric order of the constants: an unlisted code above
        // TAKEOVER_RESPONSE_HAS_NO_SHIPPING offers the contact page, one below it does not.
        default: return {"takeover.err.common", code > Constants::TAKEOVER_RESPONSE_HAS_NO_SHIPPING};
    }
}

}  // namespace

UserTakeoverDialog::UserTakeoverDialog(Callback successCallback, Callback closeCallback, bool overDialog)
    : CustomDialog(std::move(closeCallback)),
      successCallback(std::move(successCallback)),
      overDialog(overDialog) {}

void UserTakeoverDialog::init() {
    CustomDialog::init();
    // Until its layout arrives the request holds the dialog; from its show on, the pop-up layer does.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) { self->build(result); });
}

void UserTakeoverDialog::build(const LayoutResult& result) {
    // The dialog may be disposed before its layout arrives. Nothing takes over the loaded object
    // then, so it is disposed here.
    if (isDisposed()) {
        if (result.object) result.object->dispose();
        return;
    }
    sprite = as<Sprite>(result.object);
    if (!sprite) return;
    setPartText("txtDesc", GameSetting::getUIText("takeover.desc"));
    setPartText("txtMail", GameSetting::getUIText("login.mail"));
    setPartText("txtPass", GameSetting::getUIText("login.pw"));
    setPartText("txtForgetPassword", GameSetting::getUIText("takeover.btn.forget"));
    setPartText("txtYes", GameSetting::getUIText("takeover.btn.yes"));
    setPartText("txtClose", GameSetting::getUIText("common.cancel"));
    inputMail = as<TextInput>(DisplayUtil::find(*sprite, "inputMail"));
    inputPass = as<TextInput>(DisplayUtil::find(*sprite, "inputPass"));
    // Either field may be null if the layout lacks it; sendTakeover then treats it as empty input.
    for (const auto& input : {inputMail, inputPass})
        if (input) useInputText(*input, INPUT_FONT, INPUT_FONT_SIZE);
    if (inputPass) inputPass->setDisplayAsPassword(true);
    const auto wire = [this](std::string_view name, std::function<void()> handler) {
        if (const auto button = DisplayUtil::find(*sprite, name))
            button->addEventListener(Event::TRIGGERED, this,
                                     [handler = std::move(handler)](Event&) { handler(); });
    };
    wire("btnFogetPassword", [this] {
        if (!processNow) HttpConnector::main().showForgetPasswordPage();
    });
    wire("btnYes", [this] { sendTakeover(); });
    wire("btnClose", [this] { closeBy(!overDialog); });
    show(!overDialog);
    // The back key closes just as btnClose does, so over another dialog the blur stays for the one
    // below.
    Engine::setHardwareBackKeyFunction(*this, whileAlive([this] { closeBy(!overDialog); }));
}

void UserTakeoverDialog::closeBy(bool removeBlur) {
    procClose(removeBlur);
}

void UserTakeoverDialog::sendTakeover() {
    if (processNow || isClosing()) return;
    // Taken before the input check, so that a second press is also ignored while the message about
    // missing input is open.
    processNow = true;
    // Only emptiness is tested: a mail address of "a" goes out as typed and is left to the server
    // to judge.
    const bool empty = !inputMail || !inputPass || inputMail->text().empty() || inputPass->text().empty();
    if (empty) {
        return notice(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("takeover.err.input.less"),
                      [this](int) { processNow = false; });
    }
    send(false);
}

// Read from the fields at each send, so that no copy of the password outlives the request.
void UserTakeoverDialog::send(bool confirmed) {
    HttpConnector::main().takeover(
        inputMail ? inputMail->text() : std::string(), inputPass ? inputPass->text() : std::string(),
        confirmed, whileAlive([this](const WireValue& answer) { takeoverResponse(answer); }),
        whileAlive([this] { connectErrorFunc(); }), whileAlive([this] { connectErrorFunc(); }));
}

void UserTakeoverDialog::takeoverResponse(const WireValue& answer) {
    // The code is the first element of a list or the bare answer itself: a list of 3 and a text
    // gives code 3, and so does a plain 3.
    const auto& first = answer.is(WireValue::Kind::List) ? answer.element(0) : answer;
    if (!first.is(WireValue::Kind::Integer)) return refused(-1);
    const auto code = first.integer();
    if (code == Constants::TAKEOVER_RESPONSE_SUCCESS) {
        const auto& uiid = answer.element(1);
        // The kind is tested first, so text() is read only from a text value.
        if (!uiid.is(WireValue::Kind::Text) || !DataStorage::isValidUiid(uiid.text())) {
            // Keeps the device's own identifier: an account that cannot be reached is worse than none moved.
            trace("[UserTakeoverDialog] the takeover answer carries no device identifier");
            return notice(MessageDialog::TYPE_ERROR,
                          GameSetting::getUIText("message.error.response_mismatch"),
                          [this](int) { processNow = false; });
        }
        return succeeded(uiid.text());
    }
    if (code == Constants::TAKEOVER_RESPONSE_NO_2D_PLAY) {
        return notice(MessageDialog::TYPE_TAKE_OVER_NO_2D_PLAY,
                      GameSetting::getUIText("takeover.confirm.2d.noplay.user"), [this](int button) {
                          // Calls send directly: processNow is still set from the first request,
                          // so sendTakeover would return without sending.
                          if (button == MessageDialog::ANSWER_YES) return send(true);
                          procClose(!overDialog, true);
                      });
    }
    refused(code);
}

void UserTakeoverDialog::succeeded(const std::string& uiid) {
    // The identifier is replaced before the success message opens, so the takeover already holds
    // while the player reads it; only the callback waits for the message to be answered.
    if (!DataStorage::changeUiidByTakeover(uiid)) {
        // The device keeps its own account; a new takeover moves the account again, to a new identifier.
        return notice(MessageDialog::TYPE_ERROR, GameSetting::getUIText("takeover.err.storage"),
                      [this](int) { processNow = false; });
    }
    notice(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("takeover.success.desc"), [this](int) {
        // Removes the blur even when overDialog is set, unlike the other closes. UserCreateDialog
        // closes itself after a takeover without removing the blur and leaves that to the takeover
        // dialog.
        procClose(true, true);
        // The member is emptied before the callback runs, so it cannot be started a second time
        // from here.
        call(std::exchange(successCallback, nullptr));
    });
}

void UserTakeoverDialog::refused(std::int32_t code) {
    const auto refusal = refusalOf(code);
    const auto text = GameSetting::getUIText(refusal.text);
    if (!refusal.inquiry)
        return notice(MessageDialog::TYPE_MESSAGE, text, [this](int) { processNow = false; });
    notice(MessageDialog::TYPE_INQUIRY, text, [this](int button) {
        // Released whichever button was pressed, so the player can try again after visiting the
        // contact page too.
        processNow = false;
        if (button == MessageDialog::ANSWER_YES) HttpConnector::main().showInquiryPage();
    });
}

void UserTakeoverDialog::connectErrorFunc() {
    // Serves both failure callbacks of the request. It shows no message itself and leaves the
    // typed input in place.
    processNow = false;
}

// Over this dialog, whose blur stays.
void UserTakeoverDialog::notice(int type, const std::string& text, std::function<void(int)> answered) {
    // Does not touch processNow: each caller decides in its answered function whether the lock is
    // released or kept.
    MessageDialog::show(type, text, whileAlive(std::move(answered)), std::nullopt, std::nullopt, std::nullopt,
                        false, false);
}

}  // namespace zubrix
