#pragma once

#include <functional>
#include <string>

#include "platform/controls/Control.h"

namespace zubrix {

class DelayedCall;
struct KeyEvent;
struct TextEvent;

// A line of text that the player types, through the runtime's text input and its input method.
//
// What a caller can rely on:
// - A tap gives it the focus, which one input holds at a time; a touch elsewhere on the stage, or
//   clearFocus(), takes it away. "focusIn" with "softKeyboardActivate", and "focusOut" with
//   "softKeyboardDeactivate", tell of it.
// - The input method's unfinished text shows at the cursor but is no part of text() until it is finished.
// - maxChars counts UTF-16 units; typed or pasted text beyond it is cut, never inside a character.
// - With displayAsPassword, every character shows as the password character.
// - "change" follows every change of text(), "enter" the Enter key.
class TextInput : public Control {
public:
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    static constexpr std::string_view SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
    static constexpr std::string_view SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";
    static constexpr std::string_view ENTER = "enter";
    static constexpr std::string_view DEFAULT_PASSWORD_CHARACTER = "\u2022";
    static constexpr double CARET_BLINK_INTERVAL = 0.5;

    using TextFactory = std::function<Ref<DisplayObject>()>;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // The input with the focus, or null.
    static Ref<TextInput> focused();

    std::string text() const;
    // Cut to maxChars; the cursor goes to the end.
    void setText(const std::string& text);
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt);
    // 0 for no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int maxChars);
    bool displayAsPassword() const { return password; }
    void setDisplayAsPassword(bool password);
    const std::string& passwordCharacter() const { return passwordCharacter_; }
    void setPasswordCharacter(std::string character);
    bool isEditable() const { return editable; }
    void setEditable(bool editable);

    // In UTF-16 units from the start.
    int cursor() const { return static_cast<int>(cursor_); }
    std::string composition() const;
    // What the text display shows now: the masked or plain text with the composition, or the prompt.
    std::string shownText() const;

    bool hasFocus() const;
    void setFocus();
    void clearFocus();

    // Makes the object that shows the text, which takes it through its "text" property; by default a text
    // field of the input's size less its padding.
    void setTextFactory(TextFactory factory);
    bool hasTextFactory() const { return static_cast<bool>(textFactory); }
    const Ref<DisplayObject>& textDisplay() const { return textDisplay_; }
    // Shown at the cursor while the input has the focus, blinking; none by default.
    void setCaretSkin(Ref<DisplayObject> skin);
    const Ref<DisplayObject>& caretSkin() const { return caret; }
    void setBackgroundSkin(Ref<DisplayObject> skin);
    void setBackgroundFocusedSkin(Ref<DisplayObject> skin);
    void setBackgroundDisabledSkin(Ref<DisplayObject> skin);
    double padding() const { return padding_; }
    void setPadding(double padding);

    void setEnabled(bool enabled) override;

protected:
    void init() override;
    void refresh() override;
    void onDispose() override;

private:
    void onTouch(Event& event);
    void onText(const TextEvent& event);
    void onKey(const KeyEvent& event);
    void insert(std::u16string typed);
    void changed();
    Rectangle globalArea();
    void placeCaret();
    double caretOffset();

    std::u16string units;
    std::u16string composing;
    std::size_t cursor_ = 0;
    std::string prompt_;
    int maxChars_ = 0;
    bool password = false;
    std::string passwordCharacter_{DEFAULT_PASSWORD_CHARACTER};
    bool editable = true;
    double padding_ = 0;
    TextFactory textFactory;
    Ref<DisplayObject> textDisplay_;
    Ref<DisplayObject> backgroundSkin;
    Ref<DisplayObject> focusedSkin;
    Ref<DisplayObject> disabledSkin;
    Ref<DisplayObject> shownSkin;
    Ref<DisplayObject> caret;
    Ref<DelayedCall> blink;
    double skinWidth = 0;
    double skinHeight = 0;
    int touchId = -1;
    // The stage whose touches elsewhere take the focus away.
    Weak<DisplayObject> focusStage;
    ListenerId stageListener{};
};

}  // namespace zubrix
