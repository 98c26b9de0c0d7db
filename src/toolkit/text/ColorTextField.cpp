/*
 * Turns a field's text and style into a font name that the base field can draw with, making the
 * font when the registry has no suitable one. Setters only record what changed and raise flags;
 * chooseFont() acts on the flags before bounds, meshes or drawing are asked for, and then clears
 * them. ASCII texts share one registered font per style name, while other texts get a font of
 * their own, whose name is also entered in a service common to all fields. That font must be
 * released before another is made or the field goes.
 */
#include "toolkit/text/ColorTextField.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/core.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/core/Utf.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/PropertyTable.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/PartialBitmapFont.h"
#include "toolkit/text/TextMarkup.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

constexpr char TEXT_KEY_MARK = '%';
constexpr double OUTLINE_STRENGTH_EM = 0.18;
constexpr double OUTLINE_COLOR_WEIGHT = 255;

// The private fonts of all fields, so that no field takes another's; and their running number.
struct PrivateFonts {
    std::set<std::string, std::less<>> names;
    int seq = 0;
};

// Used by both the constructor and setText(), so that the base holds displayable text while
// rawText keeps what was set.
std::string shown(const std::string& text) {
    std::string error;
    std::string kept = TextMarkup::withoutInvalidCodes(text, &error);
    if (!error.empty()) trace(fmt::format("[ColorTextField] {}", error));
    return kept;
}

// Joins surrogate pairs before asking, since glyphs are keyed by code point: D83D DE00 becomes
// 10000 + F400 + 200 = 1F600 (hex). An empty text passes with any font.
bool hasEveryGlyph(const PartialBitmapFont& font, std::string_view text) {
    const std::u16string units = toUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00);
        if (!font.glyph(c)) return false;
    }
    return true;
}

}  // namespace

// The base is built before rawText, so shown() reads the text before it is moved away.
ColorTextField::ColorTextField(double width, double height, std::string text, std::string fontName,
                               double fontSize, std::uint32_t color, bool bold)
    : TextField(width, height, shown(text), TextFormat{std::move(fontName), fontSize, color, bold}),
      rawText(std::move(text)) {}

// A disposed field has already emptied privateFont, and an expired one means that the registry has
// let the font go; in both cases the services are left alone.
ColorTextField::~ColorTextField() {
    if (!privateFont.expired()) releasePrivateFont();
}

void ColorTextField::init() {
    TextField::init();
    setTouchable(false);
}

const PropertyTable& ColorTextField::propertyTable() {
    using T = ColorTextField;
    static const PropertyTable table =
        PropertyTable(TextField::propertyTable())
            .text<T>("text", &T::text, &T::setText)
            .text<T>("font", &T::fontName, &T::setFontName)
            .number<T>("fontSize", &T::fontSize, &T::setFontSize)
            .boolean<T>("bold", &T::bold, &T::setBold)
            .number<T>(
                "color", [](const T& f) { return double(f.color()); },
                [](T& f, double v) { f.setColor(static_cast<std::uint32_t>(v)); })
            .text<T>("basefont", &T::basefont, &T::setBasefont)
            .boolean<T>("outline", &T::outline, &T::setOutline)
            .number<T>(
                "outlineColor", [](const T& f) { return double(f.outlineColor()); },
                [](T& f, double v) { f.setOutlineColor(static_cast<std::int64_t>(v)); })
            .number<T>("outlineStrength", &T::outlineStrength, &T::setOutlineStrength)
            .number<T>("outlineBlur", &T::outlineBlur, &T::setOutlineBlur)
            .boolean<T>("onelineMode", &T::onelineMode, &T::setOnelineMode)
            .boolean<T>("highQuality", &T::highQuality, &T::setHighQuality)
            .number<T>(
                "letterSpacing", [](const T& f) { return double(f.letterSpacing()); },
                [](T& f, double v) { f.setLetterSpacing(static_cast<int>(v)); });
    return table;
}

std::string ColorTextField::getPlainText(std::string_view text) {
    return TextMarkup::plainText(text);
}

// A lone "%" is plain text, and a key without an entry is shown as it stands. The comparison comes
// after the lookup, so a key whose entry has changed still takes effect.
void ColorTextField::setText(std::string text) {
    if (text.size() >= 2 && text.front() == TEXT_KEY_MARK) {
        if (auto entry = VeskGlobal::getUIText(text)) text = std::move(*entry);
    }
    if (text == rawText) return;
    rawText = std::move(text);
    markArrange();
    TextField::setText(shown(rawText));
}

// The name is a choice by the caller, so a pending style update is cancelled; otherwise
// chooseFontNow() would replace the font at once. It can still replace one that is unregistered or
// lacks a glyph.
void ColorTextField::setFontName(std::string name) {
    if (name == format().font) return;
    releasePrivateFont();
    setFormatFont(std::move(name));
    markArrange();
    needsUpdateFont = false;
}

void ColorTextField::setFontSize(double size) {
    TextFormat changed = format();
    changed.size = size;
    setFormat(std::move(changed));
    // This overwrites an earlier strength, so a caller with a strength of its own sets it after
    // the size. Size 24 gives 4.32.
    outlineStrength_ = size * OUTLINE_STRENGTH_EM;
    markFontUpdate();
}

void ColorTextField::setBold(bool bold) {
    TextFormat changed = format();
    changed.bold = bold;
    setFormat(std::move(changed));
    markFontUpdate();
}

// The colour is applied when the glyphs are drawn and is no part of the font or its name, so no
// font choice is asked for.
void ColorTextField::setColor(std::uint32_t color) {
    TextFormat changed = format();
    changed.color = color;
    setFormat(std::move(changed));
}

void ColorTextField::setBasefont(std::string name) {
    if (name == baseFont) return;
    baseFont = std::move(name);
    markFontUpdate();
}

void ColorTextField::setOutline(bool outline) {
    if (outline == outline_) return;
    outline_ = outline;
    markFontUpdate();
}

void ColorTextField::setOutlineColor(std::int64_t color) {
    if (color == outlineColor_) return;
    outlineColor_ = color;
    markFontUpdate();
}

void ColorTextField::setOutlineStrength(double strength) {
    // Limiting before comparing keeps a repeated 300 from asking for a new font each time, as both
    // sides are then 255.
    strength = std::min(strength, OUTLINE_LIMIT);
    if (strength == outlineStrength_) return;
    outlineStrength_ = strength;
    markFontUpdate();
}

void ColorTextField::setOutlineBlur(double blur) {
    blur = std::min(blur, OUTLINE_LIMIT);
    if (blur == outlineBlur_) return;
    outlineBlur_ = blur;
    markFontUpdate();
}

void ColorTextField::setOnelineMode(bool oneline) {
    if (oneline == onelineMode_) return;
    onelineMode_ = oneline;
    markArrange();
}

// The shared ASCII fonts are made with the quality off, so only a private font receives this
// setting, and markArrange() already has that one made anew.
void ColorTextField::setHighQuality(bool highQuality) {
    if (highQuality == highQuality_) return;
    highQuality_ = highQuality;
    markArrange();
}

void ColorTextField::setLetterSpacing(int spacing) {
    if (spacing == letterSpacing_) return;
    letterSpacing_ = spacing;
    markArrange();
}

// A shared ASCII font stays registered and is simply found again by its name.
void ColorTextField::flush() {
    releasePrivateFont();
    markFontUpdate();
}

// Only the texts are compared: a field that differs in font alone changes nothing. If the name
// taken over is the other field's private font, chooseFontNow() refuses it and makes one for this
// field.
void ColorTextField::updateValuesFrom(const ColorTextField& other) {
    if (other.rawText == rawText) return;
    setFontName(other.fontName());
    setText(other.rawText);
}

// For changes that alter the glyph images themselves; markArrange() alone serves those that only
// move glyphs.
void ColorTextField::markFontUpdate() {
    needsUpdateFont = true;
    markArrange();
}

void ColorTextField::markArrange() {
    needsArrange_ = true;
    choicePending = true;
    setRequiresRecomposition();
    onArrangeChanged();
}

void ColorTextField::setFormatFont(std::string name) {
    TextFormat changed = format();
    changed.font = std::move(name);
    setFormat(std::move(changed));
}

FontStyle ColorTextField::style() const {
    FontStyle style;
    style.font = baseFont;
    // The size is cut to whole points, so 24.9 renders at 24. A negative size becomes 0, for which
    // createFont() throws; chooseFont() guards that call.
    style.size = static_cast<unsigned>(std::max(0.0, std::trunc(format().size)));
    style.bold = format().bold;
    style.outline = outline_;
    style.outlineColor = static_cast<std::uint32_t>(outlineColor_);
    style.outlineStrength = outlineStrength_;
    style.outlineBlur = outlineBlur_;
    style.highQuality = highQuality_;
    return style;
}

std::string ColorTextField::styleName(std::string_view kind) const {
    std::string name = baseFont + std::string(kind) + StringUtil::numberToString(format().size);
    if (format().bold) name += "_b";
    if (outline_) {
        // With colour 0, strength 4.32 and blur 3.5 the sum is 1101.6 + 3.5 = 1105.1, which adds
        // "_o1105" to the name.
        const double sum = double(outlineColor_) + outlineStrength_ * OUTLINE_COLOR_WEIGHT + outlineBlur_;
        name += "_o" + StringUtil::numberToString(std::abs(std::trunc(sum)));
    }
    return name;
}

void ColorTextField::releasePrivateFont() {
    // The lock comes before the registry lets go, because the weak reference alone would not keep
    // the font alive until it is disposed below. Both members are emptied on the way, so a second
    // call does nothing.
    const auto font = std::exchange(privateFont, {}).lock();
    if (privateName.empty()) return;
    service<PrivateFonts>().names.erase(privateName);
    FontRegistry::remove(std::exchange(privateName, {}));
    // The field made the font for its own text, and no other field uses it.
    if (font) disposeAsOwner(*font);
}

// Gives the format a font for this text in the current style. The ASCII font is left to the
// registry for other fields; only the other kind is recorded as this field's own.
void ColorTextField::prepareFont(const std::string& plain) {
    releasePrivateFont();
    if (PartialBitmapFont::isAsciiText(plain)) {
        std::string name = styleName("_ascii_p");
        if (!as<PartialBitmapFont>(FontRegistry::find(name))) {
            FontStyle shared = style();
            // The shared name does not tell the quality, so the font must not depend on which
            // field happens to make it first.
            shared.highQuality = false;
            FontRegistry::add(name, PartialBitmapFont::createFont(shared));
        }
        setFormatFont(std::move(name));
        return;
    }
    // Made before anything is registered, so that a failure leaves no name behind.
    auto font = PartialBitmapFont::createFont(style(), plain);
    auto& fonts = service<PrivateFonts>();
    std::string name = styleName("_p") + "_" + std::to_string(++fonts.seq);
    FontRegistry::add(name, font);
    fonts.names.insert(name);
    privateName = name;
    privateFont = font;
    // setFontName() would not do here: it releases the private font, which is the one just made.
    setFormatFont(std::move(name));
}

void ColorTextField::chooseFontNow() {
    const std::string plain = TextMarkup::plainText(shownText());
    // A private font holds just the characters of the text it was made for, so any arrangement
    // change drops it. DEFAULT_FONT is cleared likewise, to force a choice below.
    if (needsArrange_ && (fontName() == privateName || fontName() == DEFAULT_FONT)) setFontName("");
    if (needsUpdateFont && !fontName().empty()) {
        if (PartialBitmapFont::isAsciiText(plain)) {
            prepareFont(plain);
            return;
        }
        setFontName("");
    }
    const auto current = as<PartialBitmapFont>(FontRegistry::find(fontName()));
    // Another field may dispose its private font at any time, so such a name is refused even if
    // the font has every glyph needed.
    const bool othersPrivate =
        fontName() != privateName && service<PrivateFonts>().names.contains(fontName());
    if (fontName().empty() || !current || othersPrivate || !hasEveryGlyph(*current, plain))
        prepareFont(plain);
}

Ref<PartialBitmapFont> ColorTextField::chooseFont() {
    const TextFormat& current = format();
    // A private font that the format no longer names is of no further use.
    if (!privateName.empty() && current.font != privateName) releasePrivateFont();
    // A format set as a whole, by a layout or a tween, changes the font as its parts do.
    if (!choicePending && (current.font != chosenFor.font || current.size != chosenFor.size ||
                           current.bold != chosenFor.bold)) {
        // A new name alone is respected as a choice of font, but a new size or weight needs glyphs
        // rendered for it.
        if (current.size != chosenFor.size || current.bold != chosenFor.bold) needsUpdateFont = true;
        needsArrange_ = true;
        choicePending = true;
    }
    if (std::exchange(choicePending, false)) {
        // Drawing goes on without the field's text when no font can be made; the failure is reported once.
        guarded([this] { chooseFontNow(); });
        // setFontName() raises these flags again during the choice, so they are cleared
        // afterwards, also after a failure. Left set, they would start a new choice at every call.
        needsUpdateFont = false;
        needsArrange_ = false;
        choicePending = false;
        // Recorded after the choice, which itself changes the font name; an earlier copy would
        // look like an outside change next time.
        chosenFor = format();
    }
    auto font = as<PartialBitmapFont>(FontRegistry::find(fontName()));
    // Fonts are shared: the layout settings are the field's own.
    if (font) {
        font->setOnelineMode(onelineMode_);
        font->setLetterSpacing(letterSpacing_);
    }
    return font;
}

Rectangle ColorTextField::textBounds() {
    chooseFont();
    return TextField::textBounds();
}

MeshBatch& ColorTextField::meshBatch() {
    chooseFont();
    return TextField::meshBatch();
}

std::vector<CharLocation> ColorTextField::laidOutGlyphs() {
    chooseFont();
    return TextField::laidOutGlyphs();
}

Rectangle ColorTextField::boundsIn(const DisplayObject* space) const {
    // Measuring may have to choose a font first, which changes the field even though its bounds
    // are only being read.
    const_cast<ColorTextField*>(this)->chooseFont();
    return TextField::boundsIn(space);
}

void ColorTextField::render(Painter& painter) {
    chooseFont();
    TextField::render(painter);
}

void ColorTextField::onDispose() {
    TextField::onDispose();
    releasePrivateFont();
}

}  // namespace zubrix
