/*
 * Lays a string out into a mesh batch of glyph quads, but only once the result is needed. Setters
 * store the new value and clear the composed flag; compose() then does the work on the next call
 * of render(), boundsIn(), textBounds(), meshBatch() or laidOutGlyphs(). The font found in the
 * registry fills the batch, and for a bitmap font the placed glyphs are kept as well. With
 * auto-size, compose() also writes the area, so code that reads areaWidth or areaHeight must
 * compose first.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <limits>

#include "platform/display/BitmapFont.h"
#include "platform/display/Font.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/MeshBatch.h"

namespace zubrix {
namespace {

// Indexed by the numeric value of HorizontalAlign, so the order must follow the enum: "center" is
// at 1, as Center is.
constexpr const char* H_NAMES[] = {"left", "center", "right"};
// Tied to the order of VerticalAlign in the same way.
constexpr const char* V_NAMES[] = {"top", "center", "bottom"};

// The index of the matching name becomes the enum value: "right" at index 2 gives
// HorizontalAlign::Right. The match is exact, case included.
template <class Align, std::size_t N>
Align alignNamed(const std::string& name, const char* const (&names)[N], Align fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<Align>(i);
    }
    return fallback;
}

// Text laid out without a limit in one direction.
constexpr double UNLIMITED = 1e7;

}  // namespace

TextField::TextField(double width, double height, std::string text, TextFormat format)
    : areaWidth(width),
      areaHeight(height),
      text_(std::move(text)),
      format_(std::move(format)),
      batch(make<MeshBatch>()) {}

TextField::~TextField() = default;

// The table is built once, on the first call, from the DisplayObject table with the text
// properties added.
const PropertyTable& TextField::propertyTable() {
    using T = TextField;
    // Turns a change of one format member into a property setter. It works on a copy and goes
    // through setFormat(), so writing the value that is already there costs no new layout.
    auto formatted = [](auto apply) {
        return [apply](T& field, const auto& value) {
            TextFormat format = field.format();
            apply(format, value);
            field.setFormat(std::move(format));
        };
    };
    static const PropertyTable table =
        PropertyTable(DisplayObject::propertyTable())
            .text<T>("text", &T::text, &T::setText)
            .text<T>(
                "font", [](const T& f) { return f.format().font; },
                formatted([](TextFormat& f, const std::string& v) { f.font = v; }))
            .number<T>(
                "fontSize", [](const T& f) { return f.format().size; },
                formatted([](TextFormat& f, double v) { f.size = v; }))
            .number<T>(
                "color", [](const T& f) { return double(f.format().color); },
                formatted([](TextFormat& f, std::uint32_t v) { f.color = v; }))
            .number<T>(
                "leading", [](const T& f) { return f.format().leading; },
                formatted([](TextFormat& f, double v) { f.leading = v; }))
            .boolean<T>(
                "bold", [](const T& f) { return f.format().bold; },
                formatted([](TextFormat& f, bool v) { f.bold = v; }))
            .text<T>(
                "horizontalAlign",
                [](const T& f) { return std::string(H_NAMES[static_cast<int>(f.format().horizontalAlign)]); },
                formatted([](TextFormat& f, const std::string& v) {
                    // An unknown name selects Center; it does not keep the present alignment.
                    f.horizontalAlign = alignNamed(v, H_NAMES, HorizontalAlign::Center);
                }))
            .text<T>(
                "verticalAlign",
                [](const T& f) { return std::string(V_NAMES[static_cast<int>(f.format().verticalAlign)]); },
                formatted([](TextFormat& f, const std::string& v) {
                    f.verticalAlign = alignNamed(v, V_NAMES, VerticalAlign::Center);
                }))
            .boolean<T>(
                "autoScale", [](const T& f) { return f.options().autoScale; },
                [](T& f, bool v) {
                    // A changed copy goes back through setOptions(), which compares it with the
                    // present options and marks the layout stale only if they differ.
                    TextOptions options = f.options();
                    options.autoScale = v;
                    f.setOptions(options);
                })
            .boolean<T>(
                "wordWrap", [](const T& f) { return f.options().wordWrap; },
                [](T& f, bool v) {
                    TextOptions options = f.options();
                    options.wordWrap = v;
                    f.setOptions(options);
                });
    return table;
}

void TextField::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    setRequiresRecomposition();
}

void TextField::setFormat(TextFormat format) {
    if (format_ == format) return;
    format_ = std::move(format);
    setRequiresRecomposition();
}

void TextField::setOptions(TextOptions options) {
    if (options_ == options) return;
    options_ = options;
    setRequiresRecomposition();
}

// Does not compare with the old mode, so each call causes a new layout. After a change back to
// None, the area keeps the size that the last growing layout wrote into it.
void TextField::setAutoSize(TextAutoSize autoSize) {
    autoSize_ = autoSize;
    setRequiresRecomposition();
}

void TextField::setWidth(double width) {
    // The area is in the field's own space, so the scale is divided out: a width of 200 at scaleX
    // 2 stores 100. A scale of 0 counts as 1 to avoid dividing by zero. If the field grows
    // horizontally, the next compose() replaces this value.
    areaWidth = width / (scaleX() != 0 ? scaleX() : 1);
    setRequiresRecomposition();
}

void TextField::setHeight(double height) {
    areaHeight = height / (scaleY() != 0 ? scaleY() : 1);
    setRequiresRecomposition();
}

// Marks the layout stale without doing it, so several setters in a row cost one layout.
void TextField::setRequiresRecomposition() {
    composed = false;
    requireRedraw();
}

void TextField::compose() {
    if (composed) return;
    // Set before the font lookup, so it stays true when no font is found. A font registered later
    // is picked up only after setRequiresRecomposition(), called directly or by a setter.
    composed = true;
    // Emptied before the lookup, so that a field whose font is not found shows nothing rather than
    // its previous glyphs.
    batch->clear();
    glyphs.clear();
    const auto font = FontRegistry::find(format_.font);
    if (!font) return;
    const bool growsWide = autoSize_ == TextAutoSize::Horizontal || autoSize_ == TextAutoSize::Both;
    const bool growsTall = autoSize_ == TextAutoSize::Vertical || autoSize_ == TextAutoSize::Both;
    // Working copies: the overrides for auto-size must not change what format() and options()
    // report.
    TextFormat format = format_;
    TextOptions options = options_;
    if (growsWide) {
        // Centred in a width of 1e7, the text would start near x = 5,000,000. Left alignment keeps
        // it at the origin, so that its right edge can serve as the field's width.
        format.horizontalAlign = HorizontalAlign::Left;
        options.wordWrap = false;
    }
    if (growsTall) format.verticalAlign = VerticalAlign::Top;
    // Shrinking to fit makes no sense against an unlimited side, so growth in either direction
    // turns it off.
    options.autoScale = options.autoScale && !growsWide && !growsTall;
    const double width = growsWide ? UNLIMITED : areaWidth;
    const double height = growsTall ? UNLIMITED : areaHeight;
    // Only a bitmap font hands out glyph places. With any other font `glyphs` stays empty, and so
    // does the result of laidOutGlyphs().
    if (const auto* bitmapFont = dynamic_cast<const BitmapFont*>(font.get())) {
        glyphs = bitmapFont->arrangeChars(width, height, text_, format, options);
        // A field that grows to its text holds all of it: a glyph taller than the line, as some Chinese
        // ones, moves the text down rather than reach above the field.
        if (growsTall && !glyphs.empty()) {
            const auto top = std::min_element(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) {
                                 return a.y < b.y;
                             })->y;
            // Every glyph moves by the same amount, which keeps the line spacing: a top of -3
            // moves all of them down by 3. This must come before the batch is filled from them.
            if (top < 0)
                for (auto& glyph : glyphs) glyph.y -= top;
        }
        bitmapFont->fillMeshBatch(*batch, glyphs);
    } else {
        font->fillMeshBatch(*batch, width, height, text_, format, options);
    }
    // The area reaches from the field's origin to the far edge of the quads, so blank space before
    // the text counts: quads from x = 2 to 52 give a width of 52. Without quads, a growing side
    // becomes 0.
    if (growsWide || growsTall) {
        const Rectangle used = batch->numQuads() > 0 ? batch->boundsIn(batch.get()) : Rectangle{};
        if (growsWide) areaWidth = used.right();
        if (growsTall) areaHeight = used.bottom();
    }
}

Rectangle TextField::textBounds() {
    compose();
    return batch->numQuads() > 0 ? batch->boundsIn(batch.get()) : Rectangle{};
}

std::vector<CharLocation> TextField::laidOutGlyphs() {
    compose();
    return glyphs;
}

MeshBatch& TextField::meshBatch() {
    compose();
    return *batch;
}

Rectangle TextField::boundsIn(const DisplayObject* space) const {
    // In an auto-sized field the area is known only after the layout, so even this const method
    // may have to lay the text out.
    const_cast<TextField*>(this)->compose();
    return transformationMatrixTo(space).mapBounds({0, 0, areaWidth, areaHeight});
}

void TextField::render(Painter& painter) {
    compose();
    batch->render(painter);
}

}  // namespace zubrix
