#pragma once

#include <vector>

#include "toolkit/text/CharLocationInfo.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {

// A colour text field that lays its text out itself and keeps the glyph records, so that it can draw a
// part of them: revealing or hiding glyphs only refills the mesh batch, and the text is laid out again only
// when it, the font or a layout setting changed. Auto-size and batching settings are ignored.
class ComposedTextField : public ColorTextField {
public:
    ComposedTextField(double width, double height, std::string text, std::string fontName, double fontSize,
                      std::uint32_t color, bool bold);
    ~ComposedTextField() override;

    // The current layout; empty before the first composition.
    const std::vector<CharLocationInfo>& records() const { return records_; }
    bool hasLayout() const { return hasLayout_; }
    // Runs a pending composition now.
    void composeNow();

    // All of the layout's glyphs, also those that the field does not show yet.
    std::vector<CharLocation> laidOutGlyphs() override;

    void setWidth(double width) override;
    void setHeight(double height) override;
    Rectangle boundsIn(const DisplayObject* space) const override;
    void render(Painter& painter) override;

protected:
    // What a composition does: lay out (layOut) unless only a redraw was asked for, then draw (drawRecords).
    virtual void compose(bool redrawOnly) = 0;
    // Asks for a composition at the next drawing; a pending full one is never narrowed to a redraw.
    void requireComposition(bool redrawOnly);
    void layOut();
    void drawRecords(int toCharIndex = -1);
    std::vector<CharLocationInfo>& mutableRecords() { return records_; }
    void dropLayout();

    void onArrangeChanged() override { requireComposition(false); }
    void onDispose() override;

private:
    double areaWidth;
    double areaHeight;
    Ref<PartialBitmapFont> font;
    std::vector<CharLocationInfo> records_;
    bool hasLayout_ = false;
    Ref<MeshBatch> batch;
    bool compositionRequired = true;
    bool redrawOnly_ = false;
    TextFormat laidOutFormat;
    TextOptions laidOutOptions;
};

}  // namespace zubrix
