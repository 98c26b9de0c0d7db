/*
 * Keeps a laid-out text as glyph records and draws them through a mesh batch of its own. Changes
 * ask for a full composition or a mere redraw; composeNow() merges these requests, and the derived
 * compose() carries them out with layOut() and drawRecords(). The records point into the font, so
 * the field holds both together.
 */
#include "toolkit/text/ComposedTextField.h"

#include "platform/display/MeshBatch.h"
#include "toolkit/text/PartialBitmapFont.h"

namespace zubrix {

ComposedTextField::ComposedTextField(double width, double height, std::string text, std::string fontName,
                                     double fontSize, std::uint32_t color, bool bold)
    : ColorTextField(width, height, std::move(text), std::move(fontName), fontSize, color, bold),
      areaWidth(width),
      areaHeight(height),
      batch(make<MeshBatch>()) {
    batch->setTouchable(false);
}

ComposedTextField::~ComposedTextField() = default;

void ComposedTextField::requireComposition(bool redrawOnly) {
    // A redraw joins a pending redraw, but either request being a full one makes the result full.
    redrawOnly_ = compositionRequired ? redrawOnly_ && redrawOnly : redrawOnly;
    compositionRequired = true;
    requireRedraw();
}

void ComposedTextField::composeNow() {
    // A format or option set through the framework's own properties also lays the text out again.
    if (format() != laidOutFormat || options() != laidOutOptions) requireComposition(false);
    if (!compositionRequired) return;
    const bool redrawOnly = redrawOnly_ && hasLayout_;
    // Cleared before compose() runs, so that a request made during it stays pending for the next
    // call.
    compositionRequired = false;
    redrawOnly_ = false;
    compose(redrawOnly);
}

std::vector<CharLocation> ComposedTextField::laidOutGlyphs() {
    composeNow();
    std::vector<CharLocation> glyphs;
    for (const auto& record : records_)
        glyphs.push_back(
            {record.glyph, record.x, record.y, record.scale, record.idx, record.color & 0xFFFFFF});
    return glyphs;
}

void ComposedTextField::layOut() {
    font = chooseFont();
    records_.clear();
    // Copied after chooseFont(), which may change the format's font name; an earlier copy would
    // make composeNow() see a change that is not there.
    laidOutFormat = format();
    laidOutOptions = options();
    hasLayout_ = true;
    if (!font) return;
    TextOptions layoutOptions = options();
    layoutOptions.wordWrap = true;
    records_ = font->layoutText(areaWidth, areaHeight, shownText(), format(), &layoutOptions);
}

void ComposedTextField::drawRecords(int toCharIndex) {
    // Cleared even without a font, so that the previous text does not stay on screen.
    batch->clear();
    if (font) font->applyMeshBatch(*batch, records_, toCharIndex);
}

void ComposedTextField::dropLayout() {
    records_.clear();
    hasLayout_ = false;
}

void ComposedTextField::setWidth(double width) {
    // The area is kept unscaled: a width of 200 at scale 2 gives 100. A scale of 0 counts as 1 to
    // avoid the division.
    areaWidth = width / (scaleX() != 0 ? scaleX() : 1);
    ColorTextField::setWidth(width);
    requireComposition(false);
}

void ComposedTextField::setHeight(double height) {
    areaHeight = height / (scaleY() != 0 ? scaleY() : 1);
    ColorTextField::setHeight(height);
    requireComposition(false);
}

Rectangle ComposedTextField::boundsIn(const DisplayObject* space) const {
    // The bounds are those of the layout area, not of the glyphs, so neither a font nor a layout
    // is needed.
    return transformationMatrixTo(space).mapBounds({0, 0, areaWidth, areaHeight});
}

void ComposedTextField::render(Painter& painter) {
    composeNow();
    batch->render(painter);
}

void ComposedTextField::onDispose() {
    ColorTextField::onDispose();
    // The records refer to the font's glyphs, so they go before the reference to the font does.
    dropLayout();
    font.reset();
}

}  // namespace zubrix
