#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"

namespace zubrix {

struct LayoutResult;

// The app's one message box: a text in a panel with one or two buttons whose captions follow its type,
// over a full-screen blocker, shown by one static call.
//
// What a caller can rely on:
// - The callback learns the answer once: 0 for the first ("yes") button, 1 for the second. On the types that
//   allow it, a tap outside the panel answers as the button with the close sound would: 0 on a one-button
//   box, 1 on a two-button box. The answer comes as the close animation starts.
// - The box is on the pop-up layer, able to answer a tap anywhere, before its layout has arrived.
// - It leaves the engine's back-key slot alone. Swept away by a scene switch, it calls nothing.
// - Disposed while it stands (its owner takes it down unanswered), it goes as its close would have gone: a
//   box shown with removeBlur takes the blur away, which would otherwise stand above what lies beneath and
//   take every touch.
// - A box that lays no blur of its own (it stands over a dialog whose blur is already there) stands on a soft
//   shade over the whole stage instead, so that it reads apart from the dialog beneath; the shade goes with
//   the box.
class MessageDialog : public Sprite {
public:
    using Answer = std::function<void(int answer)>;

    static constexpr int TYPE_MESSAGE = 0;
    static constexpr int TYPE_MESSAGE_CHECK = 1;
    static constexpr int TYPE_MESSAGE_CONFIRM = 2;
    static constexpr int TYPE_MESSAGE_REDRAW = 3;
    static constexpr int TYPE_MESSAGE_YESNO = 4;
    static constexpr int TYPE_SYSTEMMAIL_URL = 5;
    static constexpr int TYPE_SYSTEMMAIL_MESSAGE = 6;
    static constexpr int TYPE_SYSTEMMAIL_REVIEW = 7;
    static constexpr int TYPE_SYSTEMMAIL_TWITTER = 8;
    static constexpr int TYPE_ERROR = 10;
    static constexpr int TYPE_CONNECTION_ERROR = 11;
    static constexpr int TYPE_CONNECTION_ERROR_ATLOGIN = 12;
    static constexpr int TYPE_SYSTEMMAIL_REVIEW_CONFIRM = 15;
    static constexpr int TYPE_SYSTEMMAIL_OPINION = 16;
    static constexpr int TYPE_TAKE_OVER_NO_2D_PLAY = 17;
    static constexpr int TYPE_MAINTENANCE = 18;
    static constexpr int TYPE_INQUIRY = 19;

    static constexpr int ANSWER_YES = 0;
    static constexpr int ANSWER_NO = 1;

    static constexpr const char* LAYOUT = "GeneralDialog";
    static constexpr const char* OPEN_SOUND = "se_002";
    static constexpr const char* YES_SOUND = "btn_ok2";
    static constexpr const char* NO_SOUND = "btn_cancel2";
    static constexpr const char* SHADE_NAME = "messageShade";
    static constexpr std::uint32_t SHADE_COLOR = 0x6C2813;
    static constexpr double SHADE_ALPHA = 0.35;

    // The text keys of a type's buttons, and whether a tap outside the panel answers. A type that the table
    // does not know is a one-button notice.
    struct Buttons {
        std::string yes;
        std::optional<std::string> no;
        bool tapAnywhere = true;
    };
    static Buttons buttonsOf(int type);

    // Given yes and no texts replace the type's; a no text makes a one-button type a two-button box. The
    // title is not shown. Over a dialog that is already blurred, pass blur and removeBlur false.
    static Ref<MessageDialog> show(int type, const std::string& message, Answer callback = {},
                                   const std::optional<std::string>& title = std::nullopt,
                                   const std::optional<std::string>& yesText = std::nullopt,
                                   const std::optional<std::string>& noText = std::nullopt, bool blur = true,
                                   bool removeBlur = true);

    int type() const { return type_; }
    bool hasAnswered() const { return answered; }

    // Use show().
    MessageDialog(int type, std::string message, Answer callback, std::string yesText,
                  std::optional<std::string> noText, bool tapAnywhere, bool removeBlur);

protected:
    void init() override;
    void onDispose() override;

private:
    void build(const LayoutResult& result);
    void answer(int answer, const char* sound);
    static Ref<DisplayObject> makeShade();

    int type_;
    std::string message;
    Answer callback;
    std::string yesText;
    std::optional<std::string> noText;
    bool tapAnywhere;
    bool removeBlur;
    // The blur that the box stands on: it is taken down only while no other came since.
    std::uint64_t blurBelow = 0;
    bool answered = false;
    // The shade under a box that lays no blur, which the pop-up layer holds; it fades out with the close.
    Weak<DisplayObject> shade;
    // The full-screen blocker's size.
    double width_ = 0;
    double height_ = 0;
    Ref<DisplayObject> sprite;
};

}  // namespace zubrix
