/*
 * Shows and hides single glyphs by flipping the visible flag in the inherited records and asking
 * for a redraw. Requests that have no record to act on wait in a list, which the next full
 * composition applies after hiding everything.
 */
#include "toolkit/text/MaskedTextField.h"

#include <cmath>

#include "platform/display/PropertyTable.h"

namespace zubrix {

MaskedTextField::MaskedTextField(double width, double height, std::string text, std::string fontName,
                                 double fontSize, std::uint32_t color, bool bold)
    : ComposedTextField(width, height, std::move(text), std::move(fontName), fontSize, color, bold) {}

MaskedTextField::~MaskedTextField() = default;

const PropertyTable& MaskedTextField::propertyTable() {
    using T = MaskedTextField;
    static const PropertyTable table = PropertyTable(ColorTextField::propertyTable())
                                           .number<T>(
                                               "showPos", [](const T& f) { return double(f.showPos()); },
                                               [](T& f, double v) { f.setShowPos(v); });
    return table;
}

// An index outside the current layout is queued too, and compose() drops it if the new layout is
// also too short.
void MaskedTextField::showCharAt(int index) {
    if (hasLayout() && inRange(index)) {
        mutableRecords()[std::size_t(index)].visible = true;
        requireComposition(true);
        return;
    }
    requests.push_back(index);
    requireComposition(false);
}

void MaskedTextField::hideCharAt(int index) {
    if (!hasLayout() || !inRange(index)) return;
    mutableRecords()[std::size_t(index)].visible = false;
    requireComposition(true);
}

void MaskedTextField::showCharAll() {
    if (!hasLayout()) {
        requests.push_back(ALL);
        requireComposition(false);
        return;
    }
    setAllVisible(true);
}

void MaskedTextField::hideCharAll() {
    // Without a layout there is nothing to hide, as compose() starts each new one hidden.
    if (hasLayout()) setAllVisible(false);
}

void MaskedTextField::setAllVisible(bool visible) {
    for (auto& record : mutableRecords()) record.visible = visible;
    requireComposition(true);
}

void MaskedTextField::setShowPos(double position) {
    // Positions from 2.0 up to just below 3 all mean glyph 2, so a tween asks for a redraw only
    // when it reaches another whole number. -0.5 becomes 0; hiding starts at -1.
    const int next = static_cast<int>(std::trunc(position));
    if (next == currPos) return;
    currPos = next;
    if (next < 0)
        hideCharAll();
    else
        showCharAt(next);
}

Point MaskedTextField::getCharPoint(int index, Point point) const {
    if (!inRange(index)) return point;
    const auto& record = records()[std::size_t(index)];
    // A record at x 10 with font size 24 gives 22.
    return {record.x + fontSize() / 2, record.y + fontSize() / 2};
}

void MaskedTextField::compose(bool redrawOnly) {
    // A redraw keeps the visible flags; only a new layout resets them.
    if (!redrawOnly) {
        layOut();
        for (auto& record : mutableRecords()) record.visible = false;
        // Set below every index, so that position 0 counts as a change after a new layout.
        currPos = ALL;
        // The list is taken out as it is read, so each request is applied to one layout only.
        for (const int index : std::exchange(requests, {})) {
            if (index < 0) {
                for (auto& record : mutableRecords()) record.visible = true;
                currPos = static_cast<int>(records().size());
            } else if (inRange(index)) {
                mutableRecords()[std::size_t(index)].visible = true;
            }
        }
    }
    drawRecords();
}

void MaskedTextField::setText(std::string text) {
    // Done even when the text is the same, in which case the base returns early: setting a text
    // starts it hidden again, and requests queued for the previous one are dropped.
    dropLayout();
    requests.clear();
    ColorTextField::setText(std::move(text));
    requireComposition(false);
}

void MaskedTextField::updateValuesFrom(const ColorTextField& other) {
    ColorTextField::updateValuesFrom(other);
    // The flags can only be copied onto records that exist, and a composition still pending would
    // hide them again.
    composeNow();
    const auto* masked = dynamic_cast<const MaskedTextField*>(&other);
    if (!masked || !masked->hasLayout()) return;
    auto& mine = mutableRecords();
    // Copies up to the shorter layout: with 5 glyphs here and 3 there, the last two keep their
    // state.
    for (std::size_t i = 0; i < mine.size() && i < masked->records().size(); ++i)
        mine[i].visible = masked->records()[i].visible;
    requireComposition(true);
}

}  // namespace zubrix
