#pragma once

#include <string>
#include <vector>

#include "platform/display/CharLocation.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextOptions.h"

namespace zubrix {

class Font;
class MeshBatch;

enum class TextAutoSize { None, Horizontal, Vertical, Both };

// A text in an area, drawn by the font that its format names in the font registry: the field asks the font
// to fill its mesh batch whenever the text, format, options or area changed. Without such a font it shows
// nothing. Its bounds and touch area are the whole area; width and height set the area, not the scale.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = {}, TextFormat format = {});
    ~TextField() override;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);
    const TextOptions& options() const { return options_; }
    void setOptions(TextOptions options);
    // With auto-size the area follows the text in those directions.
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize autoSize);

    void setWidth(double width) override;
    void setHeight(double height) override;
    // The area of the glyphs, in the field's space.
    Rectangle textBounds();
    // The glyphs, laid out now if anything changed.
    MeshBatch& meshBatch();
    // Where the layout put each glyph that it placed, in the field's space, laid out now if anything changed;
    // a character that it left out, for want of room, has none.
    virtual std::vector<CharLocation> laidOutGlyphs();
    // Lays the text out again at the next drawing, as when its font changed its glyphs.
    void setRequiresRecomposition();

    Rectangle boundsIn(const DisplayObject* space) const override;
    void render(Painter& painter) override;

private:
    void compose();

    double areaWidth;
    double areaHeight;
    std::string text_;
    TextFormat format_;
    TextOptions options_;
    TextAutoSize autoSize_ = TextAutoSize::None;
    Ref<MeshBatch> batch;
    std::vector<CharLocation> glyphs;
    bool composed = false;
};

}  // namespace zubrix
