#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "toolkit/text/CharLocationInfo.h"

namespace zubrix {

class Bitmap;
class MeshBatch;

// What a font is made from: a base font name ("std", "std_bold", "std_thin", "std_thinner", "num1",
// "time"), a size in whole points, and an optional glow outline.
struct FontStyle {
    std::string font = "std";
    unsigned size = 24;
    bool bold = false;
    bool outline = false;
    std::uint32_t outlineColor = 0;
    // 0 draws the outline at size × 0.18.
    double outlineStrength = 0;
    double outlineBlur = 3.5;
    bool highQuality = false;
};

// A bitmap font whose glyphs are rendered on demand, all into one texture, so that a text draws in one
// batch. It lays texts out with the UI's markup and line-breaking rules (layoutText).
//
// The glyphs are white; drawing tints them. Faces come from the app's fonts with Noto Sans CJK for what a
// face lacks; in Traditional Chinese every "std" face becomes the CJK face.
class PartialBitmapFont : public BitmapFont {
public:
    static constexpr int TEXTURE_BITMAP_WIDTH = 900;
    // The printable ASCII characters without "`" and "|".
    static constexpr std::string_view ALPHE_NUMERIC =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_abcdefghijklmnopqrstuvwxyz{}~";
    static constexpr std::string_view NUMERIC = "0123456789";
    // Characters that may not begin a line (closing punctuation, small kana, the long mark), and that may
    // not end one (opening brackets).
    static constexpr std::u16string_view KINSOKU_START =
        u"、。，．,.!！)）}｝]］』」｣?？:：;"
        u"；ー～〜・ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    static constexpr std::u16string_view KINSOKU_END = u"(（[{｛【「『［";

    PartialBitmapFont(Ref<Texture> texture, std::string name, double size);

    // Renders the distinct characters of the set ("num1" renders the digits whatever is asked). The font is
    // not registered.
    static Ref<PartialBitmapFont> createFont(const FontStyle& style,
                                             std::string_view charSet = ALPHE_NUMERIC);
    // Glyphs are rendered at this many pixels a point, so that text stays crisp on a window that shows the
    // stage enlarged. Fonts made before a change keep their resolution; start-up sets it before any text.
    static double pixelsPerPoint();
    static void setPixelsPerPoint(double pixelsPerPoint);
    // True for a text without a character above 127; the empty text is ASCII.
    static bool isAsciiText(std::string_view text);
    // Every font file that texts may draw with, for the package to carry.
    static std::vector<std::string_view> fontFiles();
    // The font files that a base name draws with, in the current language, the fall-back last.
    static std::vector<std::string> facesOf(std::string_view baseFont, bool& bold);
    // Whether one of those files has a glyph for every character of the text: a character that none has
    // (an emoji, say) takes no room and shows nothing.
    static bool canDraw(std::string_view text, std::string_view baseFont);

    // Added to every advance: negative with an outline, so that outlined glyphs keep their spacing.
    int outlineAdjustment() const { return outlineAdjustment_; }
    // One line only, without the half-size margin at the right; fonts are shared, so fields set both
    // settings before each layout.
    bool onelineMode() const { return onelineMode_; }
    void setOnelineMode(bool oneline) { onelineMode_ = oneline; }
    int letterSpacing() const { return letterSpacing_; }
    void setLetterSpacing(int spacing) { letterSpacing_ = spacing; }

    // Lays the text out in an area of points, markup read, lines broken by the kinsoku rules for wide
    // characters and at spaces for Latin text, and not inside a run of katakana or of Latin letters and
    // digits where the line holds something before the run; with auto-scale the size goes down a point at a
    // time until the text fits without cutting a word or letting a mark hang. A negative format size is a
    // multiple of the font's own. A text that does not fit shows the lines that do. Throws MarkupError for an
    // invalid code.
    std::vector<CharLocationInfo> layoutText(double width, double height, std::string_view text,
                                             const TextFormat& format, const TextOptions* options) const;
    // Replaces the batch's quads by the visible records up to, not including, `toCharIndex` (all when it is
    // out of range).
    void applyMeshBatch(MeshBatch& batch, const std::vector<CharLocationInfo>& records,
                        int toCharIndex = -1) const;

    // For text fields: invalid codes are left out rather than raised, so that a field shows its text.
    std::vector<CharLocation> arrangeChars(double width, double height, std::string_view text,
                                           const TextFormat& format,
                                           const TextOptions& options) const override;

private:
    // The font at that resolution; with `atlasOnly`, only its atlas, into that bitmap, and no font.
    static Ref<PartialBitmapFont> build(const FontStyle& style, std::string_view charSet, double ppp,
                                        Bitmap* atlasOnly);

    int outlineAdjustment_ = 0;
    bool onelineMode_ = false;
    int letterSpacing_ = 0;
};

}  // namespace zubrix
