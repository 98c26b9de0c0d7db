/*
 * Reveals a text glyph by glyph from elapsed clock time. startText() records the start and
 * registers one frame listener; onFrame() turns the time into a count of characters due, takes off
 * the waits and asks for a composition; compose() draws that many records and notes the wait of
 * the next glyph. compose() also clears isTyping once the last record shows, and the following
 * onFrame() answers that by running the completion.
 */
#include "toolkit/text/TypingTextField.h"

#include <cmath>

#include "platform/core/Utf.h"
#include "platform/display/Event.h"
#include "platform/display/PropertyTable.h"
#include "platform/runtime/Clock.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

constexpr double MILLIS_PER_SECOND = 1000;

}  // namespace

TypingTextField::TypingTextField(double width, double height, std::string text, std::string fontName,
                                 double fontSize, std::uint32_t color, bool bold)
    : ComposedTextField(width, height, std::move(text), std::move(fontName), fontSize, color, bold) {}

TypingTextField::~TypingTextField() = default;

const PropertyTable& TypingTextField::propertyTable() {
    using T = TypingTextField;
    static const PropertyTable table = PropertyTable(ColorTextField::propertyTable())
                                           .number<T>("typingSpeed", &T::typingSpeed, &T::setTypingSpeed)
                                           .boolean<T>("typing", &T::typing, &T::setTyping);
    return table;
}

std::uint32_t TypingTextField::now() const {
    const auto& clock = VeskGlobal::services().now;
    return clock ? clock() : Clock::millis();
}

void TypingTextField::startText(double typingSpeed, Callback callback) {
    // Kept in characters per millisecond, because onFrame() multiplies it by clock milliseconds:
    // the default 4 becomes 0.004, so 4 characters are due after 1000 ms.
    speed = (typingSpeed == 0 ? typingSpeed_ : typingSpeed) / MILLIS_PER_SECOND;
    completion = std::move(callback);
    isTyping = true;
    startTime = now();
    counter = 0;
    shown = 0;
    waitCount = 0;
    requireComposition(true);
    // The listener stays for later typings; between them onFrame() returns early because startTime
    // is empty.
    if (!frameListener)
        frameListener = addEventListener(Event::ENTER_FRAME, this, [this](Event&) { onFrame(); });
}

void TypingTextField::stopText() {
    isTyping = false;
}

void TypingTextField::setTypingSpeed(double speed) {
    if (speed >= 0) typingSpeed_ = speed;
}

void TypingTextField::onFrame() {
    if (!startTime) return;
    if (!isTyping) {
        // Cleared before the call, so that a completion may start the next typing.
        startTime.reset();
        callOnce(completion);
        return;
    }
    // Unsigned subtraction stays right when the clock wraps: a start of 4294967000 and a present
    // 200 give 496.
    const std::uint32_t elapsed = now() - *startTime;
    const int due = speed < 0 ? static_cast<int>(utf16Length(text()))
                              : static_cast<int>(std::trunc(speed * double(elapsed)));
    if (due <= counter) return;
    counter = due;
    // With shown 4 and waitCount 3 nothing moves until counter reaches 7, and the fifth glyph
    // comes at 8, since 8 - 3 = 5.
    if (waitCount + shown <= counter) {
        shown = counter - waitCount;
        requireComposition(true);
    }
}

void TypingTextField::compose(bool redrawOnly) {
    if (!redrawOnly) layOut();
    drawRecords(shown);
    const auto& placed = records();
    // An empty text has no records, so its typing ends at the first composition.
    if (shown >= static_cast<int>(placed.size())) {
        isTyping = false;
    } else {
        waitCount = placed[std::size_t(shown)].waitCount;
    }
}

void TypingTextField::setText(std::string text) {
    // startTime is left set, so a typing cut short here still runs its completion at the next
    // frame.
    isTyping = false;
    dropLayout();
    counter = 0;
    shown = 0;
    waitCount = 0;
    ColorTextField::setText(std::move(text));
    requireComposition(false);
}

void TypingTextField::updateValuesFrom(const ColorTextField& other) {
    ColorTextField::updateValuesFrom(other);
    if (const auto* typing = dynamic_cast<const TypingTextField*>(&other)) {
        shown = typing->shown;
        requireComposition(true);
    }
}

}  // namespace zubrix
