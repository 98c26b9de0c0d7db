/*
 * Reads a bitmap font from its XML description and lays out text with it. Glyph metrics are
 * divided by the texture's scale on reading, so everything kept is in points at the font's own
 * size. Layout works in those units too: the area is converted to them, the lines are broken and
 * aligned, and only the final positions are multiplied up to the wanted size. The resulting
 * locations point at the font's glyphs and become quads of a single texture in the mesh batch.
 */
#include "platform/display/BitmapFont.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Utf.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Xml.h"

namespace zubrix {
namespace {

struct CodePoint {
    char32_t value;
    std::size_t index;
};

// The index is that of the character's first UTF-16 unit, so a letter, an emoji and a letter get
// 0, 1 and 3. Broken input has already become U+FFFD in toUtf16(), so no half of a pair comes out
// here.
std::vector<CodePoint> codePoints(std::string_view text) {
    const std::u16string units = toUtf16(text);
    std::vector<CodePoint> points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            points.push_back(
                {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00), i});
            ++i;
        } else {
            points.push_back({unit, i});
        }
    }
    return points;
}

// These are the places where a line may wrap. The newline is not among them, as arrangeChars()
// handles it before it asks.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The smallest size that auto-scale goes down to.
constexpr double MIN_AUTO_SIZE = 1;

}  // namespace

// A glyph without a picture, such as a space, measures 0 but may still have an advance.
double BitmapGlyph::width() const {
    return texture ? texture->width() : 0;
}

double BitmapGlyph::height() const {
    return texture ? texture->height() : 0;
}

BitmapFont::BitmapFont(Ref<Texture> texture, std::string name, double size, double lineHeight,
                       double baseline)
    : texture_(std::move(texture)),
      name_(std::move(name)),
      size_(size),
      lineHeight_(lineHeight),
      baseline_(baseline) {
    // Written as a negation so that NaN is refused too. Layout divides by this size.
    if (!(size > 0)) throw std::invalid_argument("a font's size must be positive");
}

Ref<BitmapFont> BitmapFont::parse(Ref<Texture> texture, std::string_view xml) {
    return read(std::move(texture), Xml::parse(xml));
}

Ref<BitmapFont> BitmapFont::read(Ref<Texture> texture, const Xml& root) {
    if (root.name() != "font" || !root.child("info") || !root.child("common"))
        throw std::runtime_error(
            "a bitmap font description must begin with <font> and hold <info> and <common>");
    // With a texture scale of 2, a line height of 40 pixels becomes 20 points.
    const double scale = texture->scale();
    const Xml info = root.child("info");
    const Xml common = root.child("common");
    // The size may be written as a negative number; only its magnitude counts.
    auto font = make<BitmapFont>(texture, info.attribute("face"), std::abs(info.number("size")) / scale,
                                 common.number("lineHeight") / scale, common.number("base") / scale);
    for (const Xml& entry : root.child("chars").children("char")) {
        BitmapGlyph glyph;
        glyph.id = static_cast<char32_t>(entry.number("id"));
        const Rectangle region{entry.number("x") / scale, entry.number("y") / scale,
                               entry.number("width") / scale, entry.number("height") / scale};
        // The slack absorbs rounding from the divisions by the scale, so that a glyph touching the
        // edge of the picture is not refused.
        if (region.x < 0 || region.y < 0 || region.right() > texture->width() + 1e-9 ||
            region.bottom() > texture->height() + 1e-9)
            throw std::runtime_error("a glyph of the bitmap font lies outside its texture");
        if (!region.isEmpty()) glyph.texture = Texture::region(texture, region);
        glyph.xOffset = entry.number("xoffset") / scale;
        glyph.yOffset = entry.number("yoffset") / scale;
        glyph.xAdvance = entry.number("xadvance") / scale;
        font->addGlyph(std::move(glyph));
    }
    // Kerning is stored with the second character of a pair, under the first, because layout
    // stands at a glyph and knows the one before it. The glyphs must therefore be in place
    // already; a pair whose second character has no glyph is dropped.
    for (const Xml& entry : root.child("kernings").children("kerning")) {
        const auto second = static_cast<char32_t>(entry.number("second"));
        auto found = font->glyphs.find(second);
        if (found != font->glyphs.end())
            found->second.kernings[static_cast<char32_t>(entry.number("first"))] =
                entry.number("amount") / scale;
    }
    return font;
}

// The pointer leads into the font's own table, so it must not outlive the font. Null means that
// the font lacks the character.
const BitmapGlyph* BitmapFont::glyph(char32_t id) const {
    const auto found = glyphs.find(id);
    return found == glyphs.end() ? nullptr : &found->second;
}

void BitmapFont::addGlyph(BitmapGlyph glyph) {
    const char32_t id = glyph.id;
    glyphs.insert_or_assign(id, std::move(glyph));
}

std::vector<char32_t> BitmapFont::glyphIds() const {
    std::vector<char32_t> ids;
    for (const auto& [id, glyph] : glyphs) ids.push_back(id);
    return ids;
}

std::vector<CharLocation> BitmapFont::arrangeChars(double width, double height, std::string_view text,
                                                   const TextFormat& format,
                                                   const TextOptions& options) const {
    const auto points = codePoints(text);
    double fontSize = format.size > 0 ? format.size : size_;
    while (true) {
        // For a font of size 32 drawn at 16, the scale is 0.5, and an area 100 wide offers 200 of
        // the font's units.
        const double scale = fontSize / size_;
        const double areaWidth = width / scale;
        const double areaHeight = height / scale;
        // Leading and letter spacing are given at the drawn size. Dividing them by the scale
        // cancels the multiplication at the end, so they do not shrink with the text.
        const double lineStep = lineHeight_ + format.leading / scale;
        std::vector<std::vector<CharLocation>> lines(1);
        double x = 0;
        char32_t previous = 0;
        std::ptrdiff_t lastSpace = -1;
        bool overflows = false;
        for (const auto& point : points) {
            if (point.value == U'\n') {
                lines.emplace_back();
                x = 0;
                previous = 0;
                lastSpace = -1;
                continue;
            }
            const BitmapGlyph* g = glyph(point.value);
            // A character that the font lacks takes no room and does not become the previous one
            // for kerning.
            if (!g) continue;
            auto& line = lines.back();
            // Taken before the glyph is added, so it is the index that the space is about to get
            // in its line.
            if (isSpace(point.value)) lastSpace = static_cast<std::ptrdiff_t>(line.size());
            if (format.kerning) x += g->kerning(previous);
            line.push_back({g, x + g->xOffset, 0, scale, point.index, format.color});
            x += g->xAdvance + format.letterSpacing / scale;
            previous = point.value;
            // What counts is the right edge of the picture, not the advance, so the gap after the
            // last letter may stick out. A space never causes a break.
            if (line.back().x + g->width() <= areaWidth || isSpace(point.value)) continue;
            if (!options.wordWrap) {
                overflows = true;
                continue;
            }
            std::vector<CharLocation> moving;
            // In "to be", if the "e" crosses the edge, the last space is at index 2: "be" moves to
            // a new line, "to" stays and the space itself is dropped. The current character is not
            // a space, so there is at least one to move.
            if (lastSpace >= 0) {
                moving.assign(line.begin() + lastSpace + 1, line.end());
                line.resize(static_cast<std::size_t>(lastSpace));
            } else if (line.size() > 1) {
                // Without a space to break at, the word is split before the current character.
                moving.push_back(line.back());
                line.pop_back();
            } else {
                // A single glyph wider than the area stays where it is; moving it would only
                // produce the same line again, without end.
                continue;
            }
            // This is where the pen stood at the first moved glyph. Subtracting it from the glyphs
            // and from the pen makes the new line start at 0 and keeps the distances within the
            // word.
            const double shift = moving.front().x - moving.front().glyph->xOffset;
            for (auto& location : moving) location.x -= shift;
            x -= shift;
            // This may reallocate the list of lines, so the reference to the old line must not be
            // used after it.
            lines.push_back(std::move(moving));
            lastSpace = -1;
        }
        // Leading stands between lines, not below the last one, so one share of it is taken off.
        const double textHeight = static_cast<double>(lines.size()) * lineStep - format.leading / scale;
        // The whole layout is repeated one point smaller until it fits or reaches the minimum: 2.5
        // is followed by 1.5 and then 1. At the minimum the text is placed even if it is still too
        // large, which is what ends the loop.
        if (options.autoScale && (overflows || textHeight > areaHeight) && fontSize > MIN_AUTO_SIZE) {
            fontSize = std::max(MIN_AUTO_SIZE, fontSize - 1);
            continue;
        }

        double top = 0;
        if (format.verticalAlign == VerticalAlign::Center) top = (areaHeight - textHeight) / 2;
        if (format.verticalAlign == VerticalAlign::Bottom) top = areaHeight - textHeight;
        std::vector<CharLocation> placed;
        for (std::size_t row = 0; row < lines.size(); ++row) {
            auto& line = lines[row];
            // Trailing spaces take no room at the edge.
            while (!line.empty() && isSpace(line.back().glyph->id) && line.back().glyph->width() == 0 &&
                   format.horizontalAlign != HorizontalAlign::Left)
                line.pop_back();
            if (line.empty()) continue;
            const auto& last = line.back();
            // The width runs to the pen position after the last glyph, without letter spacing. In
            // an area of 200 units, a centred line of 120 starts at 40, which is 20 points at a
            // scale of 0.5.
            const double lineWidth = last.x - last.glyph->xOffset + last.glyph->xAdvance;
            double left = 0;
            if (format.horizontalAlign == HorizontalAlign::Center) left = (areaWidth - lineWidth) / 2;
            if (format.horizontalAlign == HorizontalAlign::Right) left = areaWidth - lineWidth;
            for (auto location : line) {
                location.x = (location.x + left) * scale + offset_.x;
                location.y =
                    (top + static_cast<double>(row) * lineStep + location.glyph->yOffset) * scale + offset_.y;
                placed.push_back(location);
            }
        }
        return placed;
    }
}

void BitmapFont::fillMeshBatch(MeshBatch& batch, double width, double height, std::string_view text,
                               const TextFormat& format, const TextOptions& options) {
    fillMeshBatch(batch, arrangeChars(width, height, text, format, options));
}

// The locations must come from this font, since their glyphs are regions of the one texture set
// here. The batch's former contents are discarded.
void BitmapFont::fillMeshBatch(MeshBatch& batch, const std::vector<CharLocation>& locations) const {
    batch.clear();
    batch.setTexture(texture_);
    for (const auto& location : locations) {
        // Spaces and other glyphs without a picture have done their work in the layout and need no
        // quad.
        if (!location.glyph->texture) continue;
        const Matrix placement{location.scale, 0, 0, location.scale, location.x, location.y};
        batch.addQuad(location.glyph->texture.get(), placement, location.color);
    }
}

void BitmapFont::onDispose() {
    // A font made without a texture has nothing to dispose of here.
    if (texture_) disposeAsOwner(*texture_);
    Font::onDispose();
}

}  // namespace zubrix
