#pragma once

#include <cstdint>
#include <string>

#include "engine/CustomDialog.h"
#include "platform/core/Callback.h"

namespace zubrix {

class TextInput;
class WireValue;
struct LayoutResult;

// Moves an existing account onto this device: the player enters the account's mail address and password,
// the server checks them and answers with the account's device identifier, which replaces this device's
// own and starts its local data afresh.
//
// What a caller can rely on:
// - The password lives only in its input field and goes out only with the takeover request, which is
//   always sent over HTTPS; nothing traces or stores it.
// - Nothing is sent while a request is under way or while the mail address or the password is empty.
// - Only an answer that carries a well-formed device identifier replaces the device's own; any other
//   answer to a success is a mismatch, and the device keeps its account.
// - Every request that ends, with or without its answer, lets the player try again once its message is
//   closed.
// - After a takeover, `successCallback` runs as the dialog starts to close; the close callback runs
//   whenever the dialog has closed.
// - Over another dialog (`overDialog`) it adds no blur and leaves the blur of the dialog below.
class UserTakeoverDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "UserTakeoverDialog";

    explicit UserTakeoverDialog(Callback successCallback, Callback closeCallback = {},
                                bool overDialog = false);

    bool isBusy() const { return processNow; }

protected:
    void init() override;

private:
    void build(const LayoutResult& result);
    void sendTakeover();
    void send(bool confirmed);
    void takeoverResponse(const WireValue& answer);
    void succeeded(const std::string& uiid);
    void refused(std::int32_t code);
    void connectErrorFunc();
    void closeBy(bool removeBlur);
    void notice(int type, const std::string& text, std::function<void(int)> answered);

    Callback successCallback;
    bool overDialog;
    Ref<TextInput> inputMail;
    Ref<TextInput> inputPass;
};

}  // namespace zubrix
