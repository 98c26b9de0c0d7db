/*
 * Reads the XML text of one particle emitter into an EmitterConfig and refuses whatever it does
 * not know. The text is parsed whole, the root and its blend are checked, and then each child
 * element is looked up in a table whose entry writes its values into the config. Elements may come
 * in any order but only once each, and those left out keep the config's defaults. All checks go
 * through Reader, whose fail() throws std::runtime_error with the file name in front, so the
 * caller gets a complete config or none.
 */
#include "platform/particles/EmitterConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace zubrix {
namespace {

constexpr std::size_t COLOR_DIGITS = 6;
constexpr int HEX = 16;
// The bound of a value that has none; the same type as the values.
constexpr double NO_LIMIT = std::numeric_limits<double>::infinity();

// Reads attributes with their checks and reports failures under the file's name. It holds only a
// view of that name, which must outlive it.
class Reader {
public:
    explicit Reader(std::string_view fileName) : fileName(fileName) {}

    [[noreturn]] void fail(std::string_view problem) const {
        throw std::runtime_error(fmt::format("{}: {}", fileName, problem));
    }

    // Refuses attributes other than the named ones.
    void expectAttributes(const pugi::xml_node& element,
                          std::initializer_list<std::string_view> names) const {
        for (const auto& attribute : element.attributes()) {
            if (std::find(names.begin(), names.end(), attribute.name()) == names.end())
                fail(fmt::format("<{}> has no attribute \"{}\"", element.name(), attribute.name()));
        }
    }

    double number(const pugi::xml_node& element, const char* name, double fallback, double minimum,
                  double maximum = NO_LIMIT) const {
        const auto attribute = element.attribute(name);
        // An absent attribute gives the fallback as it is, without a range check.
        if (!attribute) return fallback;
        const std::string_view text = attribute.value();
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "1.5s" stops at the "s" and fails. "inf" and "nan" do
        // parse, so isfinite() turns them away.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            fail(fmt::format("<{} {}> is not a number: \"{}\"", element.name(), name, text));
        // Both bounds are themselves allowed, and an infinite bound lets any finite number
        // through.
        if (value < minimum || value > maximum)
            fail(fmt::format("<{} {}> is out of range: {}", element.name(), name, text));
        return value;
    }

    int count(const pugi::xml_node& element, const char* name, int fallback) const {
        // The upper bound makes sure that the cast to int below fits.
        const double value = number(element, name, fallback, 0, std::numeric_limits<int>::max());
        // Tests the value and not its spelling, so "2.0" passes and "2.5" fails.
        if (value != std::floor(value))
            fail(fmt::format("<{} {}> is not a whole number", element.name(), name));
        return static_cast<int>(value);
    }

    std::uint32_t color(const pugi::xml_node& element, const char* name, std::uint32_t fallback) const {
        const auto attribute = element.attribute(name);
        if (!attribute) return fallback;
        const std::string_view text = attribute.value();
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, HEX);
        // Exactly six hex digits with no prefix: "FF8000" gives 0xFF8000, while "F80" and
        // "#FF8000" fail.
        if (text.size() != COLOR_DIGITS || error != std::errc() || end != text.data() + text.size())
            fail(fmt::format("<{} {}> is not a colour RRGGBB: \"{}\"", element.name(), name, text));
        return value;
    }

    Spread spread(const pugi::xml_node& element, Spread fallback, double minimum) const {
        // The minimum applies to the value alone; the spread may never be negative. Either
        // attribute can be left out and then keeps its part of the fallback.
        expectAttributes(element, {"value", "spread"});
        return {number(element, "value", fallback.value, minimum),
                number(element, "spread", fallback.spread, 0)};
    }

private:
    std::string_view fileName;
};

std::size_t lineAt(std::string_view text, std::ptrdiff_t offset) {
    // The clamp keeps the end inside the text whatever offset the parser reports.
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<std::size_t>(std::count(text.begin(), end, '\n'));
}

}  // namespace

EmitterConfig readEmitterConfig(std::string_view text, std::string_view fileName) {
    const Reader reader(fileName);
    // Must outlive the names and the blend text below, which are views into it.
    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) reader.fail(fmt::format("line {}: {}", lineAt(text, parsed.offset), parsed.description()));
    // The parser takes several top-level nodes; a file holds one emitter and nothing beside it.
    for (const auto& node : document.children()) {
        if (node != document.first_child()) reader.fail("<emitter> must stand alone in its file");
    }
    const auto root = document.document_element();
    if (std::string_view(root.name()) != "emitter")
        reader.fail(fmt::format("<{}> is not <emitter>", root.name()));

    // Starts with the defaults, which the readers below also use as fallbacks for absent
    // attributes.
    EmitterConfig config;
    reader.expectAttributes(root, {"blend"});
    const std::string_view blend = root.attribute("blend").as_string("normal");
    if (blend == "add") {
        config.blend = EmitterConfig::Blend::ADD;
    } else if (blend != "normal") {
        reader.fail(fmt::format("blend \"{}\" is neither \"normal\" nor \"add\"", blend));
    }

    using ElementReader = std::function<void(const pugi::xml_node&)>;
    // Maps each element name to the code that reads it. The lambdas change `config` through a
    // reference and run only inside this call. A new element needs an entry here, with its
    // attributes listed for expectAttributes().
    const std::pair<std::string_view, ElementReader> elements[] = {
        {"texture",
         [&](const pugi::xml_node& element) {
             reader.expectAttributes(element, {"name"});
             // A missing name gives an empty text, which the check after the loop refuses.
             config.texture = element.attribute("name").value();
         }},
        {"emit",
         [&](const pugi::xml_node& element) {
             reader.expectAttributes(element, {"rate", "burst", "max"});
             config.rate = reader.number(element, "rate", config.rate, 0);
             config.burst = reader.count(element, "burst", config.burst);
             config.max = reader.count(element, "max", config.max);
         }},
        {"area",
         [&](const pugi::xml_node& element) {
             reader.expectAttributes(element, {"width", "height"});
             config.areaWidth = reader.number(element, "width", 0, 0);
             config.areaHeight = reader.number(element, "height", 0, 0);
         }},
        {"life",
         [&](const pugi::xml_node& element) { config.life = reader.spread(element, config.life, 0); }},
        {"speed",
         [&](const pugi::xml_node& element) {
             // With no lower limit the value may be negative; its spread still may not.
             config.speed = reader.spread(element, config.speed, -NO_LIMIT);
         }},
        {"direction",
         [&](const pugi::xml_node& element) {
             config.direction = reader.spread(element, config.direction, -NO_LIMIT);
         }},
        {"gravity",
         [&](const pugi::xml_node& element) {
             reader.expectAttributes(element, {"x", "y"});
             config.gravityX = reader.number(element, "x", 0, -NO_LIMIT);
             config.gravityY = reader.number(element, "y", 0, -NO_LIMIT);
         }},
        {"rotation",
         [&](const pugi::xml_node& element) {
             config.rotation = reader.spread(element, config.rotation, -NO_LIMIT);
         }},
        {"spin",
         [&](const pugi::xml_node& element) {
             config.spin = reader.spread(element, config.spin, -NO_LIMIT);
         }},
        {"size",
         [&](const pugi::xml_node& element) {
             reader.expectAttributes(element, {"start", "end", "spread"});
             config.startSize = reader.number(element, "start", config.startSize, 0);
             // Falls back to the start size just read, so the start must be read first: <size
             // start="4"/> keeps 4 from start to end.
             config.endSize = reader.number(element, "end", config.startSize, 0);
             config.sizeSpread = reader.number(element, "spread", 0, 0);
         }},
        {"color",
         [&](const pugi::xml_node& element) {
             reader.expectAttributes(element, {"start", "end"});
             config.startColor = reader.color(element, "start", config.startColor);
             // As with the size, a lone start colour also becomes the end colour.
             config.endColor = reader.color(element, "end", config.startColor);
         }},
        {"alpha",
         [&](const pugi::xml_node& element) {
             reader.expectAttributes(element, {"start", "end"});
             config.startAlpha = reader.number(element, "start", config.startAlpha, 0, 1);
             // Unlike size and colour, an absent end keeps the config's own default and does not
             // follow the start.
             config.endAlpha = reader.number(element, "end", config.endAlpha, 0, 1);
         }},
    };

    std::set<std::string_view> seen;
    for (const auto& node : root.children()) {
        // The parser's default options drop comments and text of white space alone, so indentation
        // never gets here; other text does.
        if (node.type() != pugi::node_element)
            reader.fail("text is not allowed between the elements of <emitter>");
        const std::string_view name = node.name();
        const auto known = std::find_if(std::begin(elements), std::end(elements),
                                        [name](const auto& entry) { return entry.first == name; });
        if (known == std::end(elements)) reader.fail(fmt::format("<emitter> has no element <{}>", name));
        // insert() reports false for a name already in the set, so a repeat fails instead of
        // overwriting the first values.
        if (!seen.insert(name).second) reader.fail(fmt::format("<{}> is given twice", name));
        // Values live in attributes only, so content such as <life>2</life> is refused and not
        // silently ignored.
        if (node.first_child()) reader.fail(fmt::format("<{}> must be empty", name));
        known->second(node);
    }
    // Checked after the loop, so it catches both a missing <texture> and one with no name or an
    // empty one.
    if (config.texture.empty()) reader.fail("<texture name> is required");
    return config;
}

}  // namespace zubrix
