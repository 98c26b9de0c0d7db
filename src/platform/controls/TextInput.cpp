/*
 * Edits one line of text held as UTF-16 units with a cursor, and keeps track of which input has
 * the focus. A tap leads to setFocus, which connects the runtime's text and key events; these
 * reach onText and onKey, whose edits end in changed, and clearFocus undoes the connections.
 * Unfinished input method text stays in composing, apart from units. refresh picks the background,
 * creates the text display when there is none, fills it from shownText and then places the caret.
 * The cursor has to stay within units and off the middle of a surrogate pair.
 */
#include "platform/controls/TextInput.h"

#include "platform/controls/TouchClaims.h"
#include "platform/core/Services.h"
#include "platform/core/Utf.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Input.h"

namespace zubrix {
namespace {

// The one slot that says who has the focus, reached through service<Focus>(). It is weak, so
// holding the focus does not keep an input alive.
struct Focus {
    Weak<TextInput> input;
};

// UTF-16 writes a character above U+FFFF as a high unit followed by a low one. The editing code
// uses these two tests to keep such pairs whole.
bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// The number of units of `text` that fit in `room`, not splitting a surrogate pair.
std::size_t fitting(const std::u16string& text, std::size_t room) {
    if (text.size() <= room) return text.size();
    // A high unit in the last place would lose its low half, so it is left out too: "a" plus an
    // emoji is 3 units, and a room of 2 yields 1.
    return room > 0 && isHighSurrogate(text[room - 1]) ? room - 1 : room;
}

// The number of characters, a surrogate pair counting once.
std::size_t characters(const std::u16string& text) {
    std::size_t count = 0;
    // Skipping low units counts a pair by its high unit: "a" plus an emoji is 3 units but 2
    // characters.
    for (const char16_t unit : text) count += isLowSurrogate(unit) ? 0 : 1;
    return count;
}

}  // namespace

const PropertyTable& TextInput::propertyTable() {
    using T = TextInput;
    static const PropertyTable table =
        PropertyTable(Control::propertyTable())
            .text<T>("text", &T::text, &T::setText)
            .text<T>("prompt", &T::prompt, &T::setPrompt)
            .number<T>(
                "maxChars", [](const T& input) { return double(input.maxChars()); },
                [](T& input, int value) { input.setMaxChars(value); })
            .boolean<T>("displayAsPassword", &T::displayAsPassword, &T::setDisplayAsPassword)
            .boolean<T>("isEditable", &T::isEditable, &T::setEditable)
            .number<T>("padding", &T::padding, &T::setPadding);
    return table;
}

Ref<TextInput> TextInput::focused() {
    auto input = service<Focus>().input.lock();
    return input && !input->isDisposed() ? input : nullptr;
}

void TextInput::init() {
    Control::init();
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(event); });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event& event) {
        // Only the input's own removal ends the focus. An event whose target is a child, such as a
        // background that refresh swaps out, must not.
        if (event.target() == this) clearFocus();
    });
}

void TextInput::onDispose() {
    clearFocus();
    Control::onDispose();
}

std::string TextInput::text() const {
    return toUtf8(units);
}

void TextInput::setText(const std::string& text) {
    auto next = toUtf16(text);
    if (maxChars_ > 0) next.resize(fitting(next, static_cast<std::size_t>(maxChars_)));
    cursor_ = next.size();
    // Text equal to the present one still moves the cursor to the end but sends no change event.
    if (next == units) return;
    units = std::move(next);
    changed();
}

void TextInput::setPrompt(std::string prompt) {
    prompt_ = std::move(prompt);
    invalidate();
}

void TextInput::setMaxChars(int maxChars) {
    maxChars_ = std::max(maxChars, 0);
    // Going through setText reuses its cut, and so also moves the cursor to the end and dispatches
    // the change event. Text already within the limit is left alone, cursor included.
    if (maxChars_ > 0 && units.size() > static_cast<std::size_t>(maxChars_)) setText(text());
}

void TextInput::setDisplayAsPassword(bool value) {
    password = value;
    invalidate();
}

void TextInput::setPasswordCharacter(std::string character) {
    passwordCharacter_ = std::move(character);
    invalidate();
}

void TextInput::setEditable(bool value) {
    editable = value;
    if (!editable) clearFocus();
}

void TextInput::setPadding(double padding) {
    padding_ = padding;
    invalidate();
}

void TextInput::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled) clearFocus();
}

std::string TextInput::composition() const {
    return toUtf8(composing);
}

std::string TextInput::shownText() const {
    if (units.empty() && composing.empty()) return prompt_;
    std::u16string shown = units;
    // The composition goes in before masking, so a password's unfinished characters are hidden as
    // well. insert throws if the cursor lies beyond the end of units, hence every edit has to keep
    // the two in step.
    shown.insert(cursor_, composing);
    if (!password) return toUtf8(shown);
    std::string masked;
    for (std::size_t count = characters(shown); count > 0; --count) masked += passwordCharacter_;
    return masked;
}

bool TextInput::hasFocus() const {
    return focused().get() == this;
}

Rectangle TextInput::globalArea() {
    return boundsIn(nullptr);
}

void TextInput::setFocus() {
    if (hasFocus() || !isEnabled() || !editable || isDisposed()) return;
    // The other input lets go before the slot is overwritten: its clearFocus does nothing once
    // hasFocus is false, and its connections would then remain.
    if (const auto other = focused()) other->clearFocus();
    service<Focus>().input = refOf(this);
    Input::text().connect(this, [this](const TextEvent& event) { onText(event); });
    Input::key().connect(this, [this](const KeyEvent& event) { onKey(event); });
    if (auto* stage = this->stage()) {
        // The stage is remembered so that clearFocus can remove the listener even when the input
        // has already left it. An input without a stage gets the focus but no such listener.
        focusStage = refOf(static_cast<DisplayObject*>(stage));
        stageListener = stage->addEventListener(Event::TOUCH, this, [this](Event& event) {
            const auto& touches = static_cast<TouchEvent&>(event);
            for (const auto& touch : touches.touches()) {
                if (touch.phase == TouchPhase::Began && !touch.isTouching(*this)) clearFocus();
            }
        });
    }
    Input::startTextInput(globalArea());
    blink = service<DisplayClock>().juggler().repeatCall(*this, CARET_BLINK_INTERVAL, [this] {
        // The caret is looked up at each tick, since its skin can be set, swapped or removed while
        // the input has the focus.
        if (caret) caret->setVisible(!caret->isVisible());
    });
    invalidate();
    dispatchEventWith(FOCUS_IN);
    dispatchEventWith(SOFT_KEYBOARD_ACTIVATE);
}

void TextInput::clearFocus() {
    if (!hasFocus()) return;
    // Emptying the slot first makes hasFocus false, so a nested call, for example from a focus
    // handler, returns at once.
    service<Focus>().input.reset();
    Input::text().disconnect(this);
    Input::key().disconnect(this);
    if (const auto stage = std::exchange(focusStage, {}).lock())
        stage->removeEventListener(Event::TOUCH, stageListener);
    Input::stopTextInput();
    // The exchange empties the member, while its temporary result keeps the call alive until
    // remove returns.
    if (blink) service<DisplayClock>().juggler().remove(std::exchange(blink, nullptr).get());
    // Unfinished text is dropped here, not added to units.
    composing.clear();
    invalidate();
    dispatchEventWith(FOCUS_OUT);
    dispatchEventWith(SOFT_KEYBOARD_DEACTIVATE);
}

// Focus comes on release, not on press. The first call records the touch; its end counts if it was
// not cancelled, lies inside the input and was not claimed by another object, such as one that
// took it for a drag.
void TextInput::onTouch(Event& event) {
    if (!isEnabled() || !editable) return;
    const auto& touches = static_cast<TouchEvent&>(event);
    if (touchId < 0) {
        if (const auto began = touches.touchOn(*this, TouchPhase::Began)) touchId = began->id;
        return;
    }
    const auto touch = touches.touchOn(*this, TouchPhase::Ended, touchId);
    if (!touch) return;
    touchId = -1;
    auto* stage = this->stage();
    if (stage && !touch->cancelled && boundsIn(stage).contains(touch->global) &&
        !TouchClaims::isClaimedByOther(touch->id, *this))
        setFocus();
}

void TextInput::onText(const TextEvent& event) {
    if (event.composing) {
        // Each composing event replaces the whole unfinished text; a finished one clears it and
        // inserts the result.
        composing = toUtf16(event.text);
        invalidate();
        return;
    }
    composing.clear();
    insert(toUtf16(event.text));
}

void TextInput::insert(std::u16string typed) {
    if (maxChars_ > 0) {
        const auto limit = static_cast<std::size_t>(maxChars_);
        // The comparison keeps the unsigned subtraction from wrapping when the text is already
        // full. With a limit of 5 and 4 units present, "ab" is cut to "a".
        typed.resize(fitting(typed, units.size() >= limit ? 0 : limit - units.size()));
    }
    if (typed.empty()) {
        // Nothing was added, but onText may just have cleared a composition that is still on
        // display.
        invalidate();
        return;
    }
    // With "ad" and the cursor at 1, typing "bc" gives "abcd" and the cursor at 3.
    units.insert(cursor_, typed);
    cursor_ += typed.size();
    changed();
}

void TextInput::onKey(const KeyEvent& event) {
    if (!event.down) return;
    // Handlers of the events sent below may drop the last outside reference, so this one keeps the
    // input alive until the method returns.
    const auto held = refOf(this);
    // Both helpers step over a pair as one character. stepBack needs a position above 0 and stepOn
    // one below the size, which the cases check first.
    const auto stepBack = [&](std::size_t at) {
        return at >= 2 && isLowSurrogate(units[at - 1]) ? at - 2 : at - 1;
    };
    const auto stepOn = [&](std::size_t at) {
        return at + 1 < units.size() && isHighSurrogate(units[at]) ? at + 2 : at + 1;
    };
    switch (event.key) {
        case Key::Backspace:
            if (cursor_ == 0) return;
            {
                const std::size_t from = stepBack(cursor_);
                units.erase(from, cursor_ - from);
                cursor_ = from;
            }
            changed();
            return;
        case Key::Delete:
            if (cursor_ >= units.size()) return;
            units.erase(cursor_, stepOn(cursor_) - cursor_);
            changed();
            return;
        case Key::Left:
            if (cursor_ > 0) cursor_ = stepBack(cursor_);
            break;
        case Key::Right:
            if (cursor_ < units.size()) cursor_ = stepOn(cursor_);
            break;
        case Key::Home: cursor_ = 0; break;
        case Key::End: cursor_ = units.size(); break;
        case Key::Enter: dispatchEventWith(ENTER); return;
        case Key::Character:
            // Plain characters are not inserted here; they come through onText. Paste goes through
            // insert and so obeys maxChars. Copy takes the whole text, and does nothing in a
            // password input.
            if (event.control && event.character == U'v') insert(toUtf16(Clipboard::text()));
            if (event.control && event.character == U'c' && !password) Clipboard::setText(text());
            return;
        default: return;
    }
    invalidate();
}

// Every edit of units ends here, while moving the cursor alone only invalidates.
void TextInput::changed() {
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void TextInput::setTextFactory(TextFactory factory) {
    textFactory = std::move(factory);
    // The old display is disposed of at once; the next refresh makes its successor with the new
    // factory.
    if (textDisplay_) textDisplay_->dispose();
    textDisplay_ = nullptr;
    invalidate();
}

void TextInput::setCaretSkin(Ref<DisplayObject> skin) {
    if (caret) caret->removeFromParent();
    caret = std::move(skin);
    if (caret) {
        caret->setTouchable(false);
        addChild(caret);
    }
    invalidate();
}

// Gives the caret's x within the text display, which must exist by now. A display that is not a
// TextField cannot be measured this way, so the caret goes to its right edge.
double TextInput::caretOffset() {
    const auto field = as<TextField>(textDisplay_);
    if (!field) return textDisplay_->width();
    const std::string shown = shownText();
    const Rectangle whole = field->textBounds();
    if (units.empty() && composing.empty()) {
        // With no text typed, the field may show the prompt, whose width must not count; the
        // alignment alone decides where typing would start.
        const auto align = field->format().horizontalAlign;
        const double width = field->width();
        return align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? width / 2 : width;
    }
    // The glyphs before the cursor, measured on their own and set from the start of the whole text.
    std::u16string before = units.substr(0, cursor_) + composing;
    const std::string prefix = password ? [&] {
        std::string masked;
        for (std::size_t count = characters(before); count > 0; --count) masked += passwordCharacter_;
        return masked;
    }()
                                        : toUtf8(before);
    // The field itself measures the prefix and then gets its shown text back. The start was read
    // beforehand from the whole text, because a centred prefix would start elsewhere: a start of
    // 10 and a prefix 30 wide give 40.
    field->setText(prefix);
    const double width = prefix.empty() ? 0 : field->textBounds().width;
    field->setText(shown);
    return whole.x + width;
}

void TextInput::placeCaret() {
    if (!caret) return;
    if (!hasFocus()) {
        caret->setVisible(false);
        return;
    }
    // Each refresh turns the caret on again, so it is visible right after typing or moving the
    // cursor.
    caret->setVisible(true);
    const double areaHeight = std::max(0.0, actualHeight() - 2 * padding_);
    caret->setPosition(padding_ + caretOffset(), padding_ + (areaHeight - caret->height()) / 2);
}

void TextInput::setBackgroundSkin(Ref<DisplayObject> skin) {
    backgroundSkin = std::move(skin);
    if (backgroundSkin) {
        // Measured now because refresh resizes the skin, and the input's own size is based on the
        // size it came with.
        skinWidth = backgroundSkin->width();
        skinHeight = backgroundSkin->height();
    }
    invalidate();
}

void TextInput::setBackgroundFocusedSkin(Ref<DisplayObject> skin) {
    focusedSkin = std::move(skin);
    invalidate();
}

void TextInput::setBackgroundDisabledSkin(Ref<DisplayObject> skin) {
    disabledSkin = std::move(skin);
    invalidate();
}

void TextInput::refresh() {
    setActualSize(skinWidth, skinHeight);
    // Disabled comes before focused, and a state without its own skin falls back to the plain
    // background.
    const Ref<DisplayObject>& wanted = !isEnabled() && disabledSkin ? disabledSkin
                                       : hasFocus() && focusedSkin  ? focusedSkin
                                                                    : backgroundSkin;
    if (wanted != shownSkin) {
        if (shownSkin && shownSkin->parent() == this) shownSkin->removeFromParent();
        shownSkin = wanted;
        // Index 0 keeps the background behind the text and the caret.
        if (shownSkin) addChildAt(shownSkin, 0);
    }
    if (shownSkin) sizeSkin(*shownSkin, actualWidth(), actualHeight());
    if (!textDisplay_) {
        textDisplay_ = textFactory ? textFactory() : [] {
            auto field = make<TextField>(0, 0);
            TextFormat format;
            format.horizontalAlign = HorizontalAlign::Left;
            field->setFormat(format);
            field->setOptions({false, false});
            return Ref<DisplayObject>(field);
        }();
        textDisplay_->setTouchable(false);
        addChild(textDisplay_);
    }
    textDisplay_->setPosition(padding_, padding_);
    // Set by property name because a factory may return any kind of display object.
    textDisplay_->setProperty("width", std::max(0.0, actualWidth() - 2 * padding_));
    textDisplay_->setProperty("height", std::max(0.0, actualHeight() - 2 * padding_));
    textDisplay_->setProperty("text", shownText());
    // Comes last because caretOffset measures the field with its new size and text.
    placeCaret();
}

}  // namespace zubrix
