#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Callback.h"
#include "platform/core/Signal.h"
#include "toolkit/text/ComposedTextField.h"

namespace zubrix {

// A text that appears glyph by glyph, like a typewriter, on the game clock (the runtime's clock when the
// app has bound none). A WAIT code of n holds the typing for n characters' time. Nothing of a new text
// shows until startText(); the completion runs once, at the frame after the typing ends, and may start
// the next typing.
class TypingTextField : public ComposedTextField {
public:
    static constexpr double DEFAULT_SPEED = 4;

    explicit TypingTextField(double width = 100, double height = 32, std::string text = {},
                             std::string fontName = std::string(DEFAULT_FONT), double fontSize = 24,
                             std::uint32_t color = 0, bool bold = false);
    ~TypingTextField() override;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // Characters a second; 0 takes typingSpeed(), a negative speed shows the whole text at once.
    void startText(double typingSpeed = 0, Callback completion = {});
    // Stops where it is; what shows stays, and the completion follows at the next frame.
    void stopText();
    bool typing() const { return isTyping; }
    void setTyping(bool typing) { isTyping = typing; }
    double typingSpeed() const { return typingSpeed_; }
    // A negative speed is ignored.
    void setTypingSpeed(double speed);
    // How many glyphs show, from the first.
    int shownCount() const { return shown; }

    void setText(std::string text) override;
    void updateValuesFrom(const ColorTextField& other) override;

protected:
    void compose(bool redrawOnly) override;

private:
    void onFrame();
    std::uint32_t now() const;

    bool isTyping = false;
    double typingSpeed_ = DEFAULT_SPEED;
    double speed = 0;
    int shown = 0;
    int counter = 0;
    int waitCount = 0;
    std::optional<std::uint32_t> startTime;
    Callback completion;
    std::optional<ListenerId> frameListener;
};

}  // namespace zubrix
