/*
 * Takes an invitation code from the text field, sends it to the server and reports the outcome in
 * a message above the dialog. send() holds the processNow lock from the tap on. A refusal frees it
 * when its message closes, and a failed request frees it at once. Acceptance keeps it and runs the
 * success callback instead.
 */
#include "scene/prizelist/InputInviteCodeDialog.h"

#include <string>

#include "data/GameSetting.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

constexpr const char* INPUT_FONT = "std_bold";
constexpr double INPUT_FONT_SIZE = 32;

}  // namespace

void InputInviteCodeDialog::init() {
    CustomDialog::init();
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) {
        // The layout may arrive after the dialog was closed or disposed; building it then would
        // show a dialog that has already ended.
        if (!self->isDisposed() && !self->isClosing()) self->build(result);
    });
}

void InputInviteCodeDialog::build(const LayoutResult& result) {
    sprite = as<Sprite>(result.object);
    if (!sprite) {
        Engine::traceLog("the invitation code dialog could not be built");
        return procClose();
    }
    setPartText("txtDesc", GameSetting::getUIText("invite.input.desc"));
    setPartText("txtOk", GameSetting::getUIText("invite.input.btn.ok"));
    setPartText("txtCancel", GameSetting::getUIText("common.cancel"));
    input_ = as<TextInput>(DisplayUtil::find(*sprite, "input"));
    if (input_) {
        input_->setMaxChars(MAX_CODE_UNITS);
        useInputText(*input_, INPUT_FONT, INPUT_FONT_SIZE);
    }
    if (const auto ok = DisplayUtil::find(*sprite, "btnOk"))
        ok->addEventListener(Event::TRIGGERED, this, [this](Event&) { send(); });
    if (const auto cancel = DisplayUtil::find(*sprite, "btnCancel"))
        cancel->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    show();
}

void InputInviteCodeDialog::send() {
    if (processNow || isClosing()) return;
    processNow = true;
    // Without a text field the code counts as empty and is refused below.
    const auto code = input_ ? input_->text() : std::string();
    // Above this dialog, whose blur it shares.
    const auto message = [](const std::string& text, MessageDialog::Answer done) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, text, std::move(done), std::nullopt, std::nullopt,
                            std::nullopt, false, false);
    };
    if (code.empty()) {
        message(GameSetting::getUIText("takeover.err.input.less"), {});
        // Nothing was sent, so there is no answer to wait for and the lock ends here.
        processNow = false;
        return;
    }
    HttpConnector::main().sendRequest(
        PacketUtil::createWithObject(VtvServletConstants::PACKET_INPUT_INVITE_CODE, WireValue(code)),
        whileAlive([this, message](const WireValue& answer) {
            // Only the integer 1 counts as accepted; an answer of another kind is handled as a
            // refusal.
            if (answer.is(WireValue::Kind::Integer) && answer.integer() == ACCEPTED) {
                return message(GameSetting::getUIText("invite.input.success"), whileAlive([this](int) {
                                   if (successCallback) successCallback();
                               }));
            }
            // A refusal looks for its own text first: the answer 3 asks for
            // "invite.input.error.3", with the general "invite.input.error" as the fallback. An
            // answer that is no integer adds nothing after the dot.
            const auto code = answer.is(WireValue::Kind::Integer) ? std::to_string(answer.integer()) : "";
            message(GameSetting::getUIText("invite.input.error." + code,
                                           GameSetting::getUIText("invite.input.error")),
                    whileAlive([this](int) { processNow = false; }));
        }),
        whileAlive([this] { processNow = false; }));
}

}  // namespace zubrix
