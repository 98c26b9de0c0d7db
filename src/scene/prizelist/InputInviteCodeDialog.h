#pragma once

#include <cstdint>
#include <functional>

#include "engine/CustomDialog.h"

namespace zubrix {

class DisplayObject;
class TextInput;
struct LayoutResult;

// Where a player still in the tutorial enters a friend's invitation code. The code goes to the server
// exactly as typed, blanks included; an empty one is refused here.
//
// What a caller can rely on:
// - One code is on its way at a time; taps meanwhile, and while a message about it shows, do nothing.
// - An accepted code says so, and the success callback runs when that message closes; the dialog stays
//   busy, since the caller moves on from it. A refused or lost code leaves the dialog for another try.
// - The close callback runs when the dialog has closed.
class InputInviteCodeDialog : public CustomDialog {
public:
    static constexpr const char* LAYOUT = "InputInviteCodeDialog";
    static constexpr std::int32_t ACCEPTED = 1;
    // Longer than any code, short enough that a paste cannot flood the request.
    static constexpr int MAX_CODE_UNITS = 32;

    explicit InputInviteCodeDialog(std::function<void()> successCallback,
                                   std::function<void()> closeCallback = {})
        : CustomDialog(std::move(closeCallback)), successCallback(std::move(successCallback)) {}

    // What the OK button does.
    void send();
    const Ref<TextInput>& input() const { return input_; }

protected:
    void init() override;

private:
    void build(const LayoutResult& result);

    std::function<void()> successCallback;
    Ref<TextInput> input_;
};

}  // namespace zubrix
