#include "ScreenCheck.h"

#include <map>
#include <regex>

#include <fmt/core.h>

#include "platform/core/Utf.h"
#include "platform/display/BitmapGlyph.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// Antialiasing and a pixel of air around each glyph's ink.
constexpr double SLACK = 1.5;
// How far an outline of some blur reaches past the ink, in blurs.
constexpr double OUTLINE_ROOM = 2;

bool inside(const Rectangle& inner, const Rectangle& outer, double slack = SLACK) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

bool overlaps(const Rectangle& one, const Rectangle& other) {
    return !one.intersected(other).isEmpty();
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0x200B;
}

// The rules of line breaking that a reader expects, independent of how the layout goes about them.
bool beginsNoLine(char32_t c) {
    return std::u32string_view(
               U"、。，．,.!！?？)）」』］}｝:：;；ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ")
               .find(c) != std::u32string_view::npos;
}

bool endsNoLine(char32_t c) {
    return std::u32string_view(U"(（「『［[{｛【").find(c) != std::u32string_view::npos;
}

enum class Word { None, Latin, Katakana };

Word wordOf(char32_t c) {
    if (c == U'ー' || (c >= U'ァ' && c <= U'ヺ')) return Word::Katakana;
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return Word::Latin;
    return Word::None;
}

// Whether a line that ends with `before` and a line that begins with `after` break the text badly.
bool badBreak(char32_t before, char32_t after) {
    return beginsNoLine(after) || endsNoLine(before) ||
           (wordOf(before) != Word::None && wordOf(before) == wordOf(after));
}

std::u32string codePoints(std::u16string_view units) {
    std::u32string points;
    for (std::size_t at = 0; at < units.size(); ++at) {
        char32_t c = units[at];
        if (c >= 0xD800 && c < 0xDC00 && at + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[++at]) - 0xDC00);
        points.push_back(c);
    }
    return points;
}

bool looksLikeTextKey(const std::string& text) {
    static const std::regex KEY(R"([?%][A-Za-z_][\w.]*|[a-z]\w*(\.[A-Za-z_]\w*)+)");
    return std::regex_match(text, KEY);
}

std::string quoted(std::string_view text) {
    std::string shown(text.substr(0, 60));
    for (auto& c : shown)
        if (c == '\n') c = ' ';
    return "\"" + shown + "\"";
}

class Checker {
public:
    explicit Checker(Stage& stage) : screen{0, 0, stage.stageWidth(), stage.stageHeight()} {}

    void visit(DisplayObject& object, const Matrix& toStage, const std::optional<Rectangle>& clip) {
        const Rectangle visible = clip ? clip->intersected(screen) : screen;
        if (auto* image = dynamic_cast<Image*>(&object)) {
            pictures[object.parent()].push_back(
                toStage.mapBounds(image->boundsIn(image)).intersected(visible));
            return;
        }
        if (auto* field = dynamic_cast<TextField*>(&object)) checkText(*field, toStage, visible);
    }

    std::vector<std::string> faults;

private:
    void checkText(TextField& field, const Matrix& toStage, const Rectangle& visible) {
        const auto* colorField = dynamic_cast<ColorTextField*>(&field);
        const std::string& text = field.TextField::text();
        const std::string plain = colorField ? ColorTextField::getPlainText(text) : text;
        if (plain.empty()) return;
        const auto report = [&](const std::string& what) {
            faults.push_back(fmt::format("{}: {} {}", field.path(), quoted(plain), what));
        };
        if (looksLikeTextKey(plain)) report("is a text key, not a text");

        const auto glyphs = field.laidOutGlyphs();
        std::size_t characters = 0;
        for (const char32_t c : codePoints(toUtf16(plain))) characters += !isSpace(c);
        const Rectangle area = field.boundsIn(&field);
        // An outline is drawn around the glyphs, past the field where they touch its edge.
        const double slack =
            colorField && colorField->outline() ? SLACK + OUTLINE_ROOM * colorField->outlineBlur() : SLACK;
        Rectangle inked;
        bool onScreen = false;
        const bool fieldShown = inside(toStage.mapBounds(area), visible);
        for (const auto& glyph : glyphs) {
            const Rectangle ink{glyph.x, glyph.y, glyph.glyph->width() * glyph.scale,
                                glyph.glyph->height() * glyph.scale};
            inked = inked.isEmpty() ? ink : inked.united(ink);
            const Rectangle onStage = toStage.mapBounds(ink);
            const std::string character = utf8Of(glyph.glyph->id);
            if (!inside(ink, area, slack))
                report(fmt::format(
                    "puts \"{}\" at {:.0f},{:.0f} to {:.0f},{:.0f}, outside its field of {:.0f} x {:.0f}",
                    character, ink.x, ink.y, ink.right(), ink.bottom(), area.width, area.height));
            if (!overlaps(onStage, visible)) continue;
            onScreen = true;
            // A field that a scroller or the screen's edge cuts is moving past; one that stands inside
            // must show its glyphs whole.
            if (fieldShown && !inside(onStage, visible))
                report("has \"" + character + "\" cut by a clip or a mask");
        }
        // A text scrolled or clipped wholly away is not seen, so it shows nothing wrong.
        if (!onScreen && !glyphs.empty()) return;
        if (glyphs.size() < characters)
            report(fmt::format("shows {} of its {} characters", glyphs.size(), characters));
        checkBreaks(text, glyphs, report);
        if (!inked.isEmpty()) checkBackdrop(field, toStage.mapBounds(inked), report);
    }

    template <class Report>
    void checkBreaks(const std::string& text, const std::vector<CharLocation>& glyphs, const Report& report) {
        const std::u16string units = toUtf16(text);
        std::size_t lastWrap = 0;
        for (std::size_t at = 1; at < glyphs.size(); ++at) {
            const auto& before = glyphs[at - 1];
            const auto& after = glyphs[at];
            if (after.x >= before.x) continue;
            // A break at a space or a newline is where the text asks for one.
            bool spaced = false;
            for (std::size_t unit = before.index + 1; unit < after.index && unit < units.size(); ++unit)
                spaced = spaced || isSpace(units[unit]);
            const char32_t last = before.glyph->id;
            const char32_t first = after.glyph->id;
            if (spaced) continue;
            lastWrap = at;
            if (badBreak(last, first))
                report("breaks its line between \"" + utf8Of(last) + "\" and \"" + utf8Of(first) + "\"");
        }
        // A line wrapped for one last character, which would have found room on a field a little wider; the
        // closing marks that follow it cannot stand alone, so they keep it company no better.
        if (lastWrap == 0) return;
        std::size_t carried = 0;
        for (std::size_t at = lastWrap; at < glyphs.size(); ++at)
            carried += !beginsNoLine(glyphs[at].glyph->id);
        if (carried == 1)
            report("wraps its last character \"" + utf8Of(glyphs[lastWrap].glyph->id) +
                   "\" alone onto a line");
    }

    // A text written on a picture, the last one under its middle among the pictures of its parent, stays
    // on it.
    template <class Report>
    void checkBackdrop(const TextField& field, const Rectangle& inked, const Report& report) {
        const auto found = pictures.find(field.parent());
        if (found == pictures.end()) return;
        for (auto picture = found->second.rbegin(); picture != found->second.rend(); ++picture) {
            if (!picture->contains(inked.center())) continue;
            if (!inside(inked, *picture)) report("leaves the picture that it is written on");
            return;
        }
    }

    Rectangle screen;
    std::map<const DisplayObject*, std::vector<Rectangle>> pictures;
};

}  // namespace

std::vector<std::string> faultsOnScreen(Stage& stage) {
    Checker checker(stage);
    Painter::shared().walk(
        stage, [&checker](DisplayObject& object, const Matrix& toStage,
                          const std::optional<Rectangle>& clip) { checker.visit(object, toStage, clip); });
    return std::move(checker.faults);
}

}  // namespace zubrix
