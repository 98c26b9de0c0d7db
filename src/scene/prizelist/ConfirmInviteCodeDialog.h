#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/CustomDialog.h"
#include "engine/FocusLostListener.h"

namespace zubrix {

class DelayedCall;
struct LayoutResult;

// Shows the player's own invitation code with ways to pass it on: the clipboard, or a share page of one of
// four services in the system's browser (the Facebook page takes its text from the clipboard).
//
// What a caller can rely on:
// - One share at a time: while one is under way every button, the close button and the back key do
//   nothing.
// - After a share page was handed to the browser, the dialog waits 3 s of game time under the loading
//   pop-up for the app to go to the background. If it goes, the share has ended, and nothing more happens
//   on the return; if not, a message says that the app was not found. Either way the dialog is usable again
//   from then on, the back key included while that message shows.
// - The messages it shows leave the blur of the screen as it is.
// - Share texts are percent-encoded into the share addresses.
class ConfirmInviteCodeDialog : public CustomDialog, public FocusLostListener {
public:
    static constexpr const char* LAYOUT = "ConfirmInviteCodeDialog";
    static constexpr double APP_CHECK_SECONDS = 3;

    enum class Share { Clipboard, Twitter, Facebook, WhatsApp, Line };

    ConfirmInviteCodeDialog(std::string inviteCode, std::function<void()> closeCallback)
        : CustomDialog(std::move(closeCallback)), inviteCode(std::move(inviteCode)) {}

    // What the share buttons do.
    void share(Share way);
    // --- FocusLostListener ---
    void focusLost() override;

    const std::string& code() const { return inviteCode; }
    bool isBusy() const { return processNow; }
    bool isCheckingApp() const { return delayCall != nullptr; }
    // The share address of a template with the text put in at "%1$s", percent-encoded.
    static std::string shareAddress(const std::string& pattern, const std::string& text);

protected:
    void init() override;
    void onDispose() override;

private:
    void build(const LayoutResult& result);
    std::string text(const char* key) const;
    void message(const std::string& text, std::function<void()> closed,
                 const std::optional<std::string>& button = std::nullopt);
    void openAndCheck(const std::string& address);
    void endAppCheck();

    std::string inviteCode;
    // The check of a share that was handed to the browser; null when none is pending.
    Ref<DelayedCall> delayCall;
};

}  // namespace zubrix
