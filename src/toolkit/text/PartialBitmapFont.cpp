/*
 * Renders a set of characters into one texture and lays texts out with the resulting glyphs.
 * build() draws each distinct character, crops it to its ink, packs the images into rows and
 * converts the metrics from pixels to points. layoutText() runs a LayoutPass over the text in the
 * font's own units, repeating it at smaller sizes when scaling is allowed, then aligns the lines
 * and converts them to field coordinates. applyMeshBatch() turns those records into quads. The
 * onelineMode and letterSpacing settings live on the font, so a caller that shares it sets them
 * before each layout.
 */
#include "toolkit/text/PartialBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include <fmt/core.h>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/core/Utf.h"
#include "platform/display/GlyphRasterizer.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/TextMarkup.h"

namespace zubrix {
namespace {

// The size estimate: every glyph about ROOM_EM of its size wide and high, two pixels apart.
constexpr double ROOM_EM = 1.2;
constexpr int GLYPH_GAP = 2;
// Sizes above this may still lose one more point, so 3.5 ends at 2.5 while 3 stays.
constexpr double AUTO_SCALE_FLOOR = 3;
// Wide characters, from this code on, break anywhere.
constexpr char32_t WIDE = 255;
// How many closing marks in a row may stand past the right edge of a line that has no permitted
// break.
constexpr int HANGING_LIMIT = 2;
constexpr double OUTLINE_STRENGTH_EM = 0.18;
// Marks where a word may break, as between the words of a katakana compound; it shows nothing.
constexpr char32_t ZERO_WIDTH_SPACE = 0x200B;

// The part after "#" picks a face inside the collection; fontFiles() cuts it off to get the plain
// file name.
constexpr std::string_view GOTHIC_REGULAR = "NotoSansCJK-Regular.ttc#Noto Sans CJK TC";
constexpr std::string_view GOTHIC_BOLD = "NotoSansCJK-Bold.ttc#Noto Sans CJK TC";

struct BaseFace {
    std::string_view name;
    std::string_view file;
    // Draws what the face lacks.
    std::string_view fallback;
};
constexpr BaseFace BASE_FACES[] = {
    {"std", "Mplus2-Bold.otf", GOTHIC_BOLD},
    {"std_bold", "Mplus2-ExtraBold.otf", GOTHIC_BOLD},
    {"std_thin", "Mplus2-SemiBold.otf", GOTHIC_REGULAR},
    {"std_thinner", "Mplus2-Regular.otf", GOTHIC_REGULAR},
    {"num1", "Mplus2-Black.otf", GOTHIC_BOLD},
    {"time", "Mplus2-Medium.otf", GOTHIC_REGULAR},
};

// The smallest power of two that is not below x: 1024 stays, 1025 gives 2048, and anything up to 1
// gives 1.
int pow2(double x) {
    int power = 1;
    while (power < x) power <<= 1;
    return power;
}

int trunc(double x) {
    return static_cast<int>(std::trunc(x));
}

// The sets hold single UTF-16 units. Without the range check a character above FFFF would be cut
// to 16 bits and could match an unrelated mark.
bool isIn(std::u16string_view set, char32_t c) {
    return c < 0x10000 && set.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

// A surrogate without its partner is kept as a code point of its own rather than dropped.
std::u32string codePoints(std::string_view text) {
    const std::u16string units = toUtf16(text);
    std::u32string points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00);
        points.push_back(c);
    }
    return points;
}

// One pass of the layout at one size, in the font's own units.
class LayoutPass {
public:
    struct Line {
        // The line's upper edge below the top of the area, before vertical alignment.
        double top = 0;
        std::vector<CharLocationInfo> records;
    };

    LayoutPass(const PartialBitmapFont& font, const std::u16string& units, const TextFormat& format,
               bool autoScale, double lineWidth, double areaHeight)
        : font(font),
          units(units),
          format(format),
          autoScale(autoScale),
          lineWidth(lineWidth),
          areaHeight(areaHeight) {}

    std::vector<Line> lines;
    // Whether a line broke inside a word, or let a closing mark hang past the edge, for want of room.
    bool cramped = false;

    // Whether the whole text found room.
    bool run() {
        const double lineHeight = font.lineHeight();
        // An area lower than one line leaves the list of lines empty, which layoutText() takes as
        // nothing to show.
        if (lineHeight > areaHeight) return false;
        lines.push_back({});
        color = format.color;
        std::size_t at = 0;
        while (at < units.size()) {
            // Markup takes no room on the line; it only changes the colour or the wait that later
            // records receive.
            if (const auto code = TextMarkup::codeAt(units, at)) {
                TextMarkup::check(*code);
                if (code->kind == TextMarkup::Kind::Wait) wait += code->wait;
                if (code->kind == TextMarkup::Kind::Color) color = code->color;
                if (code->kind == TextMarkup::Kind::FormatColor) color = format.color;
                at = code->end;
                continue;
            }
            // Kept before reading moves on, since a wrap may have to return to exactly this
            // character.
            const std::size_t index = at;
            char32_t c = units[at++];
            if (c >= 0xD800 && c < 0xDC00 && at < units.size() && units[at] >= 0xDC00 && units[at] < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[at++]) - 0xDC00);
            const bool last = at >= units.size();
            if (c == U'\r' || c == U'\n') {
                // A line break that ends the text opens no empty line after it.
                if (last) return true;
                if (!beginLine()) return false;
                lineStart = at;
                continue;
            }
            if (c == ZERO_WIDTH_SPACE) {
                // The number of records so far is also the index of the next one, before which the
                // line may break. At the start of a line this is 0, which means no such place.
                breakOpportunity = lines.back().records.size();
                continue;
            }
            const BitmapGlyph* glyph = font.glyph(c);
            if (!glyph) {
                trace(fmt::format("[PartialBitmapFont] no glyph for U+{:04X} in {}", std::uint32_t(c),
                                  font.name()));
                // The character is left out and takes no width, so the text closes up around it.
                continue;
            }
            auto& line = lines.back().records;
            CharLocationInfo record;
            record.glyph = glyph;
            record.x = pen + glyph->xOffset;
            record.y = lines.back().top + glyph->yOffset;
            record.color = color;
            record.idx = index;
            record.waitCount = wait;
            // Added before the width is tested, so that wrap() finds the overflowing glyph as the
            // line's last record and can take it off again.
            line.push_back(record);
            pen += glyph->xAdvance + font.outlineAdjustment() + font.letterSpacing();
            if (c == U' ' || c == U'\t') {
                lastSpace = static_cast<std::ptrdiff_t>(line.size()) - 1;
                lastSpaceIndex = index;
            }
            // The glyph's image has to fit, not its advance, so spacing after the last glyph does
            // not cause a wrap.
            if (record.x + glyph->width() <= lineWidth) {
                hanging = 0;
                continue;
            }
            if (font.onelineMode()) {
                // Only completed lines show.
                if (autoScale) {
                    line.clear();
                    // Reports failure so that layoutText() tries a smaller size.
                    return false;
                }
                // Without scaling, the line ends at the last glyph that fits and the rest of the
                // text is dropped.
                line.pop_back();
                return true;
            }
            const auto restart = wrap(c, line);
            if (!restart) {
                // A hanging mark stays on this line past the edge, and reading goes on behind it.
                // Otherwise no break was possible and the layout ends here.
                if (hanging > 0) continue;
                return false;
            }
            // A wrap that gives the next line nothing new would repeat for ever.
            if (restart->idx + (restart->dropped ? 1 : 0) <= lineStart) return false;
            if (!beginLine()) return false;
            // Goes back to the first character moved to the next line. Colour and wait return to
            // their values there, because the codes in between are read again: a wait of 5 inside
            // the moved word would otherwise count twice.
            at = restart->idx + (restart->dropped ? 1 : 0);
            lineStart = at;
            color = restart->color;
            wait = restart->wait;
        }
        return true;
    }

private:
    struct Restart {
        std::size_t idx;
        std::uint32_t color;
        int wait;
        // The restart point is a space, which the next line leaves out.
        bool dropped = false;
    };

    static char32_t codeOf(const CharLocationInfo& record) { return record.glyph->id; }

    // Takes the records that go to the next line off the end of this one, and says where reading goes on;
    // none when a line-start character may hang, or when nothing can move.
    std::optional<Restart> wrap(char32_t c, std::vector<CharLocationInfo>& line) {
        auto takeOff = [&line] {
            // A record carries the index, colour and wait that were in force at its character,
            // which is all that is needed to resume there.
            const CharLocationInfo record = line.back();
            line.pop_back();
            return Restart{record.idx, record.color, record.waitCount};
        };
        // For narrow text the line breaks at its last space. In "ab cd" overflowing at "d", the
        // loop takes off "d", "c" and the space, leaving "ab"; the space is then dropped and
        // reading resumes at "c". A space in first place does not count, as breaking there would
        // leave the line empty.
        if (c < WIDE && !startsNoLine(c) && lastSpace > 0 && lastSpace < std::ptrdiff_t(line.size()) - 1) {
            hanging = 0;
            Restart restart = takeOff();
            while (static_cast<std::ptrdiff_t>(line.size()) > lastSpace) {
                const char32_t taken = codeOf(line.back());
                restart = takeOff();
                // Stops early at an opening bracket or at a wide character that may begin a line,
                // so that no more text than necessary moves down.
                if (isIn(PartialBitmapFont::KINSOKU_END, taken) || (taken >= WIDE && !startsNoLine(taken)))
                    break;
            }
            if (line.empty()) return std::nullopt;
            // An opening bracket left at the end of the line goes along with what it opens.
            if (isIn(PartialBitmapFont::KINSOKU_END, codeOf(line.back()))) restart = takeOff();
            restart.dropped = restart.idx == lastSpaceIndex;
            return restart;
        }
        const std::size_t cut = breakBefore(line, cramped);
        if (cut == 0) {
            cramped = true;
            // Returns no restart while hanging is above 0, which tells run() to go on with the
            // same line. A third mark in a row no longer hangs.
            if (startsNoLine(c) && ++hanging <= HANGING_LIMIT) return std::nullopt;
            hanging = 0;
            // With no permitted break, only the overflowing glyph moves down. If it was alone on
            // the line, the restart is not past lineStart and run() stops.
            return takeOff();
        }
        hanging = 0;
        // A space where the line breaks is left out of both lines.
        const bool atSpace = codeOf(line[cut]) == U' ' || codeOf(line[cut]) == U'\t';
        // Ends with the record at cut: of 6 records and a cut of 4, numbers 5 and 4 come off, and
        // the next line starts with number 4.
        Restart restart = takeOff();
        while (line.size() > cut) restart = takeOff();
        restart.dropped = atSpace;
        return restart;
    }

    // Where the line breaks: before its last record, or earlier, so that the next line begins with no
    // closing mark, this one ends with no opening bracket, and no word of katakana or of Latin letters is
    // cut, unless a zero-width space allows it; 0 when the rules leave no break on the line. Notes a word
    // that had to be cut.
    std::size_t breakBefore(const std::vector<CharLocationInfo>& line, bool& cutWord) const {
        std::size_t cut = line.size() - 1;
        auto breakable = [this, &line](std::size_t at) {
            // Comes before the other rules, so a zero-width space also permits a break inside a
            // word. The search tests only places above 0, so a value of 0 matches none.
            if (at == breakOpportunity) return true;
            const char32_t before = codeOf(line[at - 1]);
            const char32_t after = codeOf(line[at]);
            // Two neighbours of the same word class belong together. When 東京タワー overflows at its
            // last character, the search passes over the katakana and breaks before タ.
            return !startsNoLine(after) && !isIn(PartialBitmapFont::KINSOKU_END, before) &&
                   !(wordClass(before) != WordClass::None && wordClass(before) == wordClass(after));
        };
        while (cut > 0 && !breakable(cut)) --cut;
        if (cut > 0) return cut;
        // A word longer than the line breaks inside it, still not before a closing mark.
        cutWord = true;
        // The second search starts from the end again and ignores words, keeping only the rules
        // for brackets and closing marks.
        cut = line.size() - 1;
        while (cut > 0 && (startsNoLine(codeOf(line[cut])) ||
                           isIn(PartialBitmapFont::KINSOKU_END, codeOf(line[cut - 1]))))
            --cut;
        return cut;
    }

    // Digits and the apostrophe count as Latin, so "don't" and "24" hold together. Characters of
    // class None, such as kanji or spaces, may be parted from any neighbour as far as words go.
    enum class WordClass { None, Katakana, Latin };
    static WordClass wordClass(char32_t c) {
        if ((c >= U'ァ' && c <= U'ヺ') || c == U'ー' || (c >= 0xFF66 && c <= 0xFF9F))
            return WordClass::Katakana;
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'\'')
            return WordClass::Latin;
        return WordClass::None;
    }
    static bool startsNoLine(char32_t c) { return isIn(PartialBitmapFont::KINSOKU_START, c); }

    bool beginLine() {
        const double lineHeight = font.lineHeight();
        const double top = lines.back().top;
        // Tests the bottom edge of the new line. With line height 24, no leading and an area of
        // 60, the second line ends at 48 and fits, while a third would end at 72 and is refused.
        if (top + format.leading + 2 * lineHeight > areaHeight) return false;
        lines.push_back({top + lineHeight + format.leading, {}});
        // Positions and counts belong to one line and start over; colour and wait run on from line
        // to line.
        pen = 0;
        lastSpace = -1;
        hanging = 0;
        breakOpportunity = 0;
        return true;
    }

    const PartialBitmapFont& font;
    // Text, font and format are held by reference, so a pass must not outlive the layoutText()
    // call that makes it.
    const std::u16string& units;
    const TextFormat& format;
    bool autoScale;
    double lineWidth;
    double areaHeight;
    std::uint32_t color = 0;
    int wait = 0;
    int hanging = 0;
    double pen = 0;
    std::ptrdiff_t lastSpace = -1;
    // Where a zero-width space allows a break on this line; 0 for none.
    std::size_t breakOpportunity = 0;
    std::size_t lastSpaceIndex = 0;
    // The text index where the current line began reading; a restart has to lie beyond it.
    std::size_t lineStart = 0;
};

// Shared by all fonts and read when a font is made, so a new value affects only fonts made
// afterwards.
struct Resolution {
    double pixelsPerPoint = 1;
};

// The image is in pixels, while offsets and advance are already in points.
struct RenderedGlyph {
    char32_t id;
    Bitmap image;
    double xOffset;
    double yOffset;
    double xAdvance;
};

}  // namespace

PartialBitmapFont::PartialBitmapFont(Ref<Texture> texture, std::string name, double size)
    : BitmapFont(std::move(texture), std::move(name), size, size, size) {}

double PartialBitmapFont::pixelsPerPoint() {
    return service<Resolution>().pixelsPerPoint;
}

void PartialBitmapFont::setPixelsPerPoint(double pixelsPerPoint) {
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (!(pixelsPerPoint > 0) || !std::isfinite(pixelsPerPoint))
        throw std::invalid_argument("Glyphs need a positive number of pixels a point");
    service<Resolution>().pixelsPerPoint = pixelsPerPoint;
}

// Works on the bytes, as UTF-8 encodes every character beyond ASCII with bytes above 127. An empty
// text counts as ASCII.
bool PartialBitmapFont::isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 127; });
}

std::vector<std::string_view> PartialBitmapFont::fontFiles() {
    // The set removes files that several faces share. The views point into constants and stay
    // valid.
    std::set<std::string_view> files{GOTHIC_REGULAR.substr(0, GOTHIC_REGULAR.find('#')),
                                     GOTHIC_BOLD.substr(0, GOTHIC_BOLD.find('#'))};
    for (const auto& face : BASE_FACES) files.insert(face.file);
    return {files.begin(), files.end()};
}

// Lists the font files to draw from, the preferred one first. The bold flag goes in as the wish
// and comes out as what the renderer still has to add. Files that are not found are left out, so
// the list may be empty.
std::vector<std::string> PartialBitmapFont::facesOf(std::string_view baseFont, bool& bold) {
    std::vector<std::string> faces;
    auto add = [&faces](std::string_view file) {
        std::string path = GlyphRasterizer::findFontFile(file);
        if (!path.empty()) faces.push_back(std::move(path));
    };
    // In a set language other than English, the "std" family is drawn by the CJK face alone; in
    // other cases that face only fills gaps.
    if (!VeskGlobal::getConstLang().empty() && VeskGlobal::getConstLang() != "en" &&
        baseFont.starts_with("std")) {
        if (baseFont == "std_bold") bold = true;
        add(bold ? GOTHIC_BOLD : GOTHIC_REGULAR);
        // The CJK face has a weight of its own for bold; it is not thickened again.
        bold = false;
        return faces;
    }
    const auto* face = std::find_if(std::begin(BASE_FACES), std::end(BASE_FACES),
                                    [baseFont](const BaseFace& entry) { return entry.name == baseFont; });
    // An unknown base name falls back to the first entry, "std".
    if (face == std::end(BASE_FACES)) face = std::begin(BASE_FACES);
    add(face->file);
    add(face->fallback);
    return faces;
}

// Looks in the same faces that build() would use, so the answer holds for a font made with this
// base name. An empty text can be drawn even when no file is found.
bool PartialBitmapFont::canDraw(std::string_view text, std::string_view baseFont) {
    bool bold = false;
    const auto faces = facesOf(baseFont, bold);
    const auto drawn = [&faces](char32_t c) {
        return std::any_of(faces.begin(), faces.end(),
                           [c](const std::string& face) { return GlyphRasterizer::hasGlyph(face, c); });
    };
    const auto points = codePoints(text);
    return std::all_of(points.begin(), points.end(), drawn);
}

Ref<PartialBitmapFont> PartialBitmapFont::createFont(const FontStyle& style, std::string_view charSet) {
    return build(style, charSet, pixelsPerPoint(), nullptr);
}

// With atlasOnly set, only the texture image is produced and the result is null; the restore
// handler below uses this to redraw a lost texture.
Ref<PartialBitmapFont> PartialBitmapFont::build(const FontStyle& style, std::string_view charSet, double ppp,
                                                Bitmap* atlasOnly) {
    if (style.size == 0) throw std::invalid_argument("A font is made at a size of at least one point");
    bool bold = style.bold;
    const std::vector<std::string> faces = facesOf(style.font, bold);
    // Replaces whatever characters the caller asked for.
    if (style.font == "num1") charSet = NUMERIC;
    const std::u32string points = codePoints(charSet);
    // Removes duplicates and fixes the order by code point, so that a rebuild puts each glyph in
    // the same place as before.
    const std::set<char32_t> distinct(points.begin(), points.end());

    // The estimate, the rendering and the packing are in pixels; the glyphs' metrics in points.
    const double size = style.size * ppp;
    const double blur = style.outlineBlur * ppp;
    const double n = static_cast<double>(distinct.size());
    // For 100 characters at 24 pixels this gives 100 × 26 × 1.2 = 3120 pixels in a single row, 28
    // high.
    int width = trunc(n * (size + 2) * ROOM_EM);
    int rowHeight = trunc(size * ROOM_EM);
    std::optional<TextOutline> outline;
    if (style.outline) {
        outline = TextOutline{
            style.outlineColor,
            style.outlineStrength == 0 ? style.size * OUTLINE_STRENGTH_EM : style.outlineStrength, blur};
        width += trunc(n * (blur * ROOM_EM + 1));
        rowHeight = trunc(rowHeight + blur * ROOM_EM + 1);
    }
    int rows = 1;
    if (width >= TEXTURE_BITMAP_WIDTH) {
        // An estimate of 2.5 texture widths gives trunc(3.5) = 3 rows.
        rows = trunc(double(width) / TEXTURE_BITMAP_WIDTH + 1);
        width = trunc(TEXTURE_BITMAP_WIDTH + size + blur * ROOM_EM + 1);
    }
    // The extra advance that an outline's padding gives, and what the layout takes back, in points.
    const double pointBlur = style.outlineBlur;
    // With a blur of 3.5 the padding is max(4, 6) = 6 points, and the adjustment is -trunc(4.25) =
    // -4, so an outlined glyph advances 2 points further than a plain one.
    const int outlinePad =
        style.outline ? std::max(trunc(pointBlur * ROOM_EM + 0.5), trunc(pointBlur + 3)) : 0;
    const int adjustment = style.outline ? -trunc((pointBlur + 2) * 0.5 + 1.5) : 0;

    std::vector<RenderedGlyph> glyphs;
    int widest = 0;
    int tallest = 0;
    for (const char32_t id : distinct) {
        const RasterizedText drawn = GlyphRasterizer::render(utf8Of(id), faces, size, bold, outline);
        // The advance is rounded in pixels before it becomes points, so that unscaled glyphs
        // advance by whole pixels apart from the padding.
        RenderedGlyph glyph{id, {}, -drawn.padding / ppp, 0, std::round(drawn.advance) / ppp + outlinePad};
        const Bitmap& cell = drawn.bitmap;
        // The box starts inside out, so a cell without ink leaves bottom at -1. Such a glyph, for
        // instance a space, gets no image and only its advance counts.
        int top = cell.height();
        int bottom = -1;
        int left = cell.width();
        int right = -1;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                // Any alpha counts as ink, so the faint edge of a blurred outline stays inside the
                // crop.
                if (cell.pixel(x, y) >> 24 == 0) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (bottom >= 0) {
            // A pixel of air around the ink, so that smoothing does not cut it.
            top = std::max(0, top - 1);
            bottom = std::min(cell.height() - 1, bottom + 1);
            left = std::max(0, left - 1);
            right = std::min(cell.width() - 1, right + 1);
            glyph.image = Bitmap(right - left + 1, bottom - top + 1);
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) glyph.image.setPixel(x - left, y - top, cell.pixel(x, y));
            }
            // Cropping moves the image's left edge, so the offset is taken again from the cropped
            // edge.
            glyph.xOffset = (left - drawn.padding) / ppp;
            widest = std::max(widest, glyph.image.width());
            tallest = std::max(tallest, glyph.image.height());
        }
        // The em box's top at the line's top.
        glyph.yOffset = (top - drawn.padding - GlyphRasterizer::EM_TOP * size) / ppp;
        glyphs.push_back(std::move(glyph));
    }

    // Rows of glyphs GLYPH_GAP apart; the texture grows where the estimate is short.
    const int textureWidth = std::max(pow2(width), pow2(widest + GLYPH_GAP));
    // The tallest glyph may exceed the estimated row height; the larger of the two keeps rows from
    // overlapping.
    const int pitch = std::max(rowHeight, tallest);
    struct Slot {
        int x;
        int y;
    };
    std::vector<Slot> slots;
    int penX = 0;
    int rowTop = 0;
    for (const auto& glyph : glyphs) {
        const int w = glyph.image.width();
        if (w == 0) {
            // A placeholder keeps slots and glyphs in step, as both are read with the same index
            // below.
            slots.push_back({0, 0});
            continue;
        }
        // A row that is still empty is not left, so a very wide glyph does not open a blank row
        // above itself.
        if (penX + GLYPH_GAP + w >= textureWidth && penX > 0) {
            penX = 0;
            rowTop += pitch;
        }
        slots.push_back({penX + GLYPH_GAP, rowTop});
        penX += GLYPH_GAP + w;
    }
    // The estimate sets the least height; packing that reaches 90 pixels needs at least 128.
    const int textureHeight = std::max(pow2(rowHeight * rows), pow2(rowTop + pitch));
    Bitmap atlas(textureWidth, textureHeight);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Bitmap& image = glyphs[i].image;
        for (int y = 0; y < image.height(); ++y) {
            // Copied row by row, because a row of the atlas is longer than a row of the glyph.
            std::copy_n(image.data() + std::size_t(y) * image.width() * Bitmap::BYTES_PER_PIXEL,
                        std::size_t(image.width()) * Bitmap::BYTES_PER_PIXEL,
                        atlas.data() + (std::size_t(slots[i].y + y) * textureWidth + slots[i].x) *
                                           Bitmap::BYTES_PER_PIXEL);
        }
    }
    if (atlasOnly) {
        *atlasOnly = std::move(atlas);
        return nullptr;
    }
    auto font = make<PartialBitmapFont>(Texture::fromBitmap(atlas, ppp, true, false), style.font, style.size);
    // After a lost context the glyphs are drawn again rather than kept all along as a copy of the atlas: the
    // same style, characters and resolution draw the same atlas.
    font->texture()->gpu()->setRestoreHandler(
        [style, characters = std::string(charSet), ppp](GpuTexture& texture) {
            // The handler has its own copies of the style, characters and resolution, as the
            // character view may be gone by then and the shared resolution may have changed.
            Bitmap again;
            build(style, characters, ppp, &again);
            texture.upload(again);
        });
    font->outlineAdjustment_ = adjustment;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        BitmapGlyph glyph;
        glyph.id = glyphs[i].id;
        // Texture regions are given in points: a slot at pixel 100 with 2 pixels a point starts at
        // 50. A glyph without an image keeps a null texture, which applyMeshBatch() passes over.
        if (!glyphs[i].image.isEmpty())
            glyph.texture = Texture::region(
                font->texture(), {slots[i].x / ppp, slots[i].y / ppp, glyphs[i].image.width() / ppp,
                                  glyphs[i].image.height() / ppp});
        glyph.xOffset = glyphs[i].xOffset;
        glyph.yOffset = glyphs[i].yOffset;
        glyph.xAdvance = glyphs[i].xAdvance;
        font->addGlyph(std::move(glyph));
    }
    return font;
}

std::vector<CharLocationInfo> PartialBitmapFont::layoutText(double width, double height,
                                                            std::string_view text, const TextFormat& format,
                                                            const TextOptions* options) const {
    const std::u16string units = toUtf16(text);
    const bool autoScale = options && options->autoScale;
    // A negative size is a multiple of the font's own: -2 with a font of size 24 means 48.
    double fontSize = format.size < 0 ? -format.size * size() : format.size;
    // Also ends here for a size of NaN, which is not above 0.
    if (!(fontSize > 0) || units.empty()) return {};
    double scale = 1;
    double areaHeight = 0;
    std::vector<LayoutPass::Line> lines;
    while (true) {
        scale = fontSize / size();
        // The area is converted to font units. A font of size 24 laid out at 12 has scale 0.5, so
        // a width of 100 becomes 200; half the font size, here 6, is kept free at the right unless
        // the text is a single line.
        const double lineWidth = width / scale - (onelineMode_ ? 0 : fontSize / 2);
        areaHeight = height / scale;
        LayoutPass pass(*this, units, format, autoScale, lineWidth, areaHeight);
        const bool finished = pass.run();
        lines = std::move(pass.lines);
        // A cut word or a hanging mark is reason enough to try one point smaller, even if all the
        // text fitted. Each try uses a new pass, so nothing of the rejected layout remains.
        if (autoScale && (!finished || pass.cramped) && fontSize > AUTO_SCALE_FLOOR) {
            fontSize -= 1;
            continue;
        }
        break;
    }
    std::vector<CharLocationInfo> placed;
    if (lines.empty()) return placed;

    const double textHeight = lines.back().top + lineHeight();
    double down = 0;
    // The line checks keep the text's bottom within the area, so this shift is not negative. An
    // area of 100 and a text of 48 move it down by 52, or by 26 when centred.
    if (format.verticalAlign == VerticalAlign::Bottom) down = trunc(areaHeight - textHeight);
    if (format.verticalAlign == VerticalAlign::Center) down = trunc((areaHeight - textHeight) / 2);
    for (const auto& line : lines) {
        if (line.records.empty()) continue;
        const auto& last = line.records.back();
        // A glyph whose ink reaches past its advance, as a bold "4", still ends inside a right edge.
        const double used = last.x + std::max(last.glyph->xAdvance, last.glyph->width());
        double across = 0;
        if (format.horizontalAlign == HorizontalAlign::Right) across = trunc(width / scale - used);
        if (format.horizontalAlign == HorizontalAlign::Center) across = trunc((width / scale - used) / 2);
        // A hanging mark can make the line wider than the area; it then starts at the left edge
        // instead of before it.
        across = std::max(0.0, across);
        for (CharLocationInfo record : line.records) {
            // Spaces have done their work of moving the pen and get no record. Record indexes
            // therefore count visible glyphs, which is what MaskedTextField goes by.
            if (record.glyph->width() <= 0 || record.glyph->height() <= 0) continue;
            // The offset is added after scaling, so it is in field points whatever the text size.
            record.x = scale * (record.x + across) + offset().x;
            record.y = scale * (record.y + down) + offset().y;
            record.scale = scale;
            placed.push_back(record);
        }
    }
    return placed;
}

// The limit counts records, not characters of the text, and the record at that index is itself
// left out. A negative limit, or one past the end, draws all visible records.
void PartialBitmapFont::applyMeshBatch(MeshBatch& batch, const std::vector<CharLocationInfo>& records,
                                       int toCharIndex) const {
    batch.clear();
    // All glyphs lie in this one texture, so a single batch can hold the whole text.
    batch.setTexture(texture());
    const std::size_t end = toCharIndex >= 0 && std::size_t(toCharIndex) < records.size()
                                ? std::size_t(toCharIndex)
                                : records.size();
    for (std::size_t i = 0; i < end; ++i) {
        const auto& record = records[i];
        if (!record.visible || !record.glyph->texture) continue;
        batch.addQuad(record.glyph->texture.get(),
                      Matrix{record.scale, 0, 0, record.scale, record.x, record.y}, record.color & 0xFFFFFF);
    }
}

// Removes invalid codes itself, so idx counts in the cleaned text. Direct callers of layoutText()
// hand in cleaned text, as ComposedTextField does with shownText().
std::vector<CharLocation> PartialBitmapFont::arrangeChars(double width, double height, std::string_view text,
                                                          const TextFormat& format,
                                                          const TextOptions& options) const {
    std::vector<CharLocation> locations;
    for (const auto& record :
         layoutText(width, height, TextMarkup::withoutInvalidCodes(text), format, &options))
        locations.push_back(
            {record.glyph, record.x, record.y, record.scale, record.idx, record.color & 0xFFFFFF});
    return locations;
}

}  // namespace zubrix
