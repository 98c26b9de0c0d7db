#pragma once

#include <vector>

#include "toolkit/text/ComposedTextField.h"

namespace zubrix {

// A text whose glyphs show and hide one by one on request, or through a position that a tween may drive.
// Every composition that is not a show or hide request starts from a hidden text; a request made before
// there is a layout waits for it. Indexes count glyphs drawn, from 0.
class MaskedTextField : public ComposedTextField {
public:
    explicit MaskedTextField(double width = 100, double height = 32, std::string text = {},
                             std::string fontName = std::string(DEFAULT_FONT), double fontSize = 24,
                             std::uint32_t color = 0, bool bold = false);
    ~MaskedTextField() override;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    void showCharAt(int index);
    // Out of range, or before a layout, nothing happens.
    void hideCharAt(int index);
    void showCharAll();
    void hideCharAll();
    // A negative position hides all; another shows the glyph at that index, leaving the others as they are.
    int showPos() const { return currPos; }
    void setShowPos(double position);
    // The glyph's position plus half the font size; `point` unchanged for an index out of range.
    Point getCharPoint(int index, Point point) const;

    void setText(std::string text) override;
    void updateValuesFrom(const ColorTextField& other) override;

protected:
    void compose(bool redrawOnly) override;

private:
    static constexpr int ALL = -1;

    bool inRange(int index) const { return index >= 0 && index < static_cast<int>(records().size()); }
    void setAllVisible(bool visible);

    int currPos = 0;
    std::vector<int> requests;
};

}  // namespace zubrix
