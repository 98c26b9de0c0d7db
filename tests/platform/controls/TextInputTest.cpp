/*
 * Feeds taps, text and keys to a text input and checks its focus, its text and what it shows. Text
 * and keys go in through the static Input, not to a control, so they reach an input only while it
 * holds the focus. The text() result is the accepted text, while shownText() may differ from it by
 * unfinished input, password marks or the prompt.
 */
#include "StageFixture.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/Input.h"

namespace zubrix {
namespace {

class TextInputTest : public testing::StageFixture {
protected:
    void SetUp() override {
        input->setSize(200, 40);
        stage->addChild(input);
        // Keeps the event types in the order they come, so a test can compare the whole sequence
        // at once.
        for (const auto type : {TextInput::FOCUS_IN, TextInput::FOCUS_OUT, Event::CHANGE}) {
            input->addEventListener(type, input.get(),
                                    [this](Event& event) { heard.push_back(event.type()); });
        }
    }

    static void type(const std::string& text, bool composing = false) {
        Input::send(TextEvent{text, composing});
    }
    static void press(Key key) { Input::send(KeyEvent{key}); }

    Ref<TextInput> input = make<TextInput>();
    std::vector<std::string> heard;
};

TEST_F(TextInputTest, ATapFocusesItAndATouchElsewhereTakesTheFocusAway) {
    type("lost");
    tap({20, 20});
    EXPECT_TRUE(input->hasFocus());
    EXPECT_TRUE(Input::isTextInputActive());
    type("hi");
    EXPECT_EQ(input->text(), "hi");
    // The input is 40 high, so y = 300 lies well outside it.
    tap({20, 300});
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(Input::isTextInputActive());
    type("more");
    EXPECT_EQ(input->text(), "hi");
    // The two characters of "hi" came in one text event and make one change; what was typed
    // without the focus makes none.
    EXPECT_EQ(heard, (std::vector<std::string>{"focusIn", "change", "focusOut"}));

    // One input holds the focus at a time.
    const auto other = make<TextInput>();
    stage->addChild(other);
    input->setFocus();
    other->setFocus();
    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(TextInput::focused(), other);
}

TEST_F(TextInputTest, UnfinishedInputShowsAtTheCursorButIsNotText) {
    input->setFocus();
    type("ab");
    press(Key::Left);
    type("\xE3\x81\x8B", true);
    EXPECT_EQ(input->text(), "ab");
    // The literal is split because a "b" right after \x8B would be read as another hex digit.
    EXPECT_EQ(input->shownText(),
              "a\xE3\x81\x8B"
              "b");
    // Finished text takes the place of the composition, and the cursor moves from 1 to 2, behind
    // the new character.
    type("\xE6\xBC\xA2");
    EXPECT_EQ(input->text(),
              "a\xE6\xBC\xA2"
              "b");
    EXPECT_EQ(input->composition(), "");
    EXPECT_EQ(input->cursor(), 2);
}

TEST_F(TextInputTest, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    const std::string smile = "\xF0\x9F\x98\x80";
    input->setMaxChars(5);
    input->setFocus();
    // Each smile takes two units: "ab" and one smile make 4, and a second would make 6, over the
    // limit of 5. One unit is left, so of "cd" only "c" fits.
    type("ab" + smile + smile);
    EXPECT_EQ(input->text(), "ab" + smile);
    type("cd");
    EXPECT_EQ(input->text(), "ab" + smile + "c");
    press(Key::Left);
    // The cursor stands before "c", and one Backspace removes both units of the smile, which takes
    // it from 4 to 2.
    press(Key::Backspace);
    EXPECT_EQ(input->text(), "abc");
    EXPECT_EQ(input->cursor(), 2);
    input->setText("123456");
    EXPECT_EQ(input->text(), "12345");
}

TEST_F(TextInputTest, APasswordShowsOneMarkACharacter) {
    input->setDisplayAsPassword(true);
    input->setPrompt("password");
    // The prompt stands in for empty text and is not masked.
    EXPECT_EQ(input->shownText(), "password");
    input->setText(
        "a\xF0\x9F\x98\x80"
        "b");
    // Three characters give three marks, although the text is four UTF-16 units long.
    EXPECT_EQ(input->shownText(), "\u2022\u2022\u2022");
    input->validate();
    EXPECT_EQ(std::get<std::string>(*input->textDisplay()->property("text")), "\u2022\u2022\u2022");
}

TEST_F(TextInputTest, TheCaretBlinksOnlyWhileFocused) {
    const auto caret = make<Control>();
    caret->setSize(2, 20);
    input->setCaretSkin(caret);
    input->validate();
    EXPECT_FALSE(caret->isVisible());
    input->setFocus();
    input->validate();
    EXPECT_TRUE(caret->isVisible());
    // Centred in the height: (40 - 20) / 2 = 10.
    EXPECT_EQ(caret->y(), 10);
    // The small extra carries the clock just past the interval, so rounding cannot leave it short.
    const auto blink = [] { service<DisplayClock>().advanceTime(TextInput::CARET_BLINK_INTERVAL + 1e-6); };
    blink();
    EXPECT_FALSE(caret->isVisible());
    blink();
    EXPECT_TRUE(caret->isVisible());
    input->clearFocus();
    input->validate();
    blink();
    EXPECT_FALSE(caret->isVisible());
}

}  // namespace
}  // namespace zubrix
