#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/TextField.h"

namespace zubrix {

class MeshBatch;
class PartialBitmapFont;
struct FontStyle;

// The UI's text field. Its glyphs come from on-demand fonts that it chooses when it recomposes: one shared
// font per style for ASCII texts, named base + "_ascii_p" + size [+ "_b"] [+ "_o" + outline number], and
// for any other text a private font of exactly its characters, base + "_p" + size [...] + "_" + a number
// of the run, which the field owns and disposes when its text or style changes. Its text may carry markup;
// a text that begins with "%" is a key of the server's UI texts. An invalid markup code is left out of what
// the field shows (and traced once), so that the field still draws.
//
// Setting the text that the field already has composes nothing.
class ColorTextField : public TextField {
public:
    // A format font of DEFAULT_FONT stands for "no choice made yet".
    static constexpr std::string_view DEFAULT_FONT = "Verdana";
    static constexpr double OUTLINE_LIMIT = 255;

    explicit ColorTextField(double width = 100, double height = 32, std::string text = {},
                            std::string fontName = std::string(DEFAULT_FONT), double fontSize = 24,
                            std::uint32_t color = 0, bool bold = false);
    ~ColorTextField() override;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // The text without its markup codes.
    static std::string getPlainText(std::string_view text);

    // The text as set, markup included, after the "%" lookup.
    const std::string& text() const { return rawText; }
    virtual void setText(std::string text);

    const std::string& fontName() const { return format().font; }
    void setFontName(std::string name);
    double fontSize() const { return format().size; }
    // Also sets the outline strength to size × 0.18.
    void setFontSize(double size);
    bool bold() const { return format().bold; }
    void setBold(bool bold);
    std::uint32_t color() const { return format().color; }
    void setColor(std::uint32_t color);

    const std::string& basefont() const { return baseFont; }
    void setBasefont(std::string name);
    bool outline() const { return outline_; }
    void setOutline(bool outline);
    std::int64_t outlineColor() const { return outlineColor_; }
    void setOutlineColor(std::int64_t color);
    // Stored at most OUTLINE_LIMIT.
    double outlineStrength() const { return outlineStrength_; }
    void setOutlineStrength(double strength);
    double outlineBlur() const { return outlineBlur_; }
    void setOutlineBlur(double blur);
    bool onelineMode() const { return onelineMode_; }
    void setOnelineMode(bool oneline);
    bool highQuality() const { return highQuality_; }
    void setHighQuality(bool highQuality);
    int letterSpacing() const { return letterSpacing_; }
    void setLetterSpacing(int spacing);

    // Drops the private font, so that the next composition makes the font anew.
    void flush();
    // Takes the other field's font name and text when its text differs.
    virtual void updateValuesFrom(const ColorTextField& other);

    // The name of the font that this field made and owns; empty when it has none.
    const std::string& privateFontName() const { return privateName; }

    // Composition chooses the font first.
    Rectangle textBounds();
    MeshBatch& meshBatch();
    std::vector<CharLocation> laidOutGlyphs() override;
    Rectangle boundsIn(const DisplayObject* space) const override;
    void render(Painter& painter) override;

protected:
    void init() override;
    void onDispose() override;

    // Chooses the font if anything that it depends on changed, and hands it the field's layout settings.
    // Null when the field has no on-demand font.
    Ref<PartialBitmapFont> chooseFont();
    // What the field shows: the text with invalid codes left out.
    const std::string& shownText() const { return TextField::text(); }
    // Something that the layout depends on changed; the fields that compose themselves hear of it.
    virtual void onArrangeChanged() {}
    bool needsArrange() const { return needsArrange_; }

private:
    void chooseFontNow();
    void markFontUpdate();
    void markArrange();
    void prepareFont(const std::string& plain);
    void releasePrivateFont();
    void setFormatFont(std::string name);
    FontStyle style() const;
    std::string styleName(std::string_view kind) const;

    std::string rawText;
    std::string baseFont = "std";
    bool outline_ = false;
    std::int64_t outlineColor_ = 0;
    double outlineStrength_ = 1;
    double outlineBlur_ = 3.5;
    bool onelineMode_ = false;
    bool highQuality_ = false;
    int letterSpacing_ = 0;
    bool needsUpdateFont = false;
    bool needsArrange_ = false;
    bool choicePending = true;
    std::string privateName;
    // Alive while the font registry holds it, so that a field that goes without being disposed can tell
    // whether its font is still to be released.
    Weak<PartialBitmapFont> privateFont;
    // The format that the font was last chosen for, to notice a format set as a whole.
    TextFormat chosenFor;
};

}  // namespace zubrix
