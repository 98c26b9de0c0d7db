/*
 * Turns one layout of the shorthand into the packaged form by walking its tree from the root down.
 * For each element, flatten() first lays the presets under its own keys and kindOf() settles what
 * it may take. element() then consumes the special keys one after another and erases them, so that
 * its closing loop can write whatever is left straight into "params". A Scope goes down with the
 * recursion and holds the size and the arguments that value() puts in place of "$name" and "=..."
 * strings. The presets and the catalog are only read.
 */
#include "assetc/LayoutExpander.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"
#include "assetc/Catalog.h"
#include "assetc/Expression.h"
#include "assetc/LayoutClasses.h"
#include "assetc/Presets.h"

namespace zubrix::assetc {
namespace {

using Json = nlohmann::json;

// What the plain kinds of the shorthand are made of.
struct Kind {
    std::string cls;
    bool takesTexture = false;  // as its constructor's argument
    bool resized = true;        // a size sets its width and height
    bool quad = false;          // a size is its constructor's arguments
    bool grid = false;          // picks up its picture's data-grid
    bool tile = false;          // picks up its picture's data-tile
    bool text = false;          // font, fontSize, color, align, valign and leading make its text format
    bool needsTexture = false;  // is nothing without one
};

// Flags left out keep the defaults of Kind. flatten() looks here before it asks the presets, so a
// preset with one of these names is never reached through "is".
const std::map<std::string, Kind, std::less<>> KINDS = {
    {"sprite", {.cls = "display.Sprite", .resized = false}},
    {"image",
     {.cls = "display.Image", .takesTexture = true, .grid = true, .tile = true, .needsTexture = true}},
    {"quad", {.cls = "display.Quad", .resized = false, .quad = true}},
    {"text", {.cls = "vesk.text.ColorTextField", .text = true}},
    {"button", {.cls = "vesk.display.ContainerButton", .takesTexture = true, .grid = true}},
    {"imageButton", {.cls = "vesk.display.ImageButton", .takesTexture = true}},
    {"spine", {.cls = SPINE_CLASS}},
    {"list", {.cls = "controls.List"}},
    {"input", {.cls = "controls.TextInput"}},
    {"radio", {.cls = "controls.Radio"}},
    {"check", {.cls = "controls.Check"}},
    {"gauge", {.cls = "vesk.display.GeneralGaugeZ2D", .takesTexture = true, .grid = true}},
};

// Bounds the recursion of flatten(). The names on the way are not recorded, so a longer chain of
// presets is simply taken for a cycle.
constexpr int MAX_PRESET_DEPTH = 32;
constexpr double QUAD_SIDE = 50;

// The text format's property for each text key of the shorthand.
const std::map<std::string, std::string, std::less<>> FORMAT_KEYS = {
    {"font", "font"},
    {"fontSize", "size"},
    {"color", "color"},
    {"align", "horizontalAlign"},
    {"valign", "verticalAlign"},
    {"leading", "leading"},
};

// What the strings of an element can refer to. An empty width or height means an unknown size,
// which is not the same as zero. The args hold values that are already evaluated.
struct Scope {
    std::optional<double> width;
    std::optional<double> height;
    Json args = Json::object();
};

// From here on a double cannot tell all neighbouring whole numbers apart. The bound also keeps the
// cast in number() within 64 bits.
constexpr double LARGEST_EXACT = 9007199254740992.0;  // 2^53

// Whole numbers are written without a fraction, as a person writes them.
Json number(double value) {
    // 50.0 becomes 50, while 12.5 keeps its fraction. NaN fails the first test and infinity the
    // second, so neither reaches the cast.
    if (std::floor(value) == value && std::abs(value) < LARGEST_EXACT)
        return static_cast<std::int64_t>(value);
    return value;
}

// A "name" that is not a string is shown as its JSON text, so that building an error message does
// not itself raise a type error.
std::string labelOf(const Json& element, const std::string& fallback) {
    const auto name = element.find("name");
    if (name == element.end()) return fallback;
    return name->is_string() ? name->get<std::string>() : name->dump();
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.ends_with(end);
}

// The capital T leaves out the plain "texture" key, which element() has already turned into a
// constructor argument.
bool isTextureKey(const std::string& key) {
    return key == "topImage" || endsWith(key, "Texture");
}
bool isColourKey(const std::string& key) {
    return endsWith(key, "color") || endsWith(key, "Color");
}

Json texture(const std::string& name) {
    return {{"cls", TEXTURE_CLASS}, {"params", {{"textureName", name}}}};
}

Json rectangle(const std::array<double, 4>& box) {
    return {{"cls", RECTANGLE_CLASS},
            {"params",
             {{"x", number(box[0])},
              {"y", number(box[1])},
              {"width", number(box[2])},
              {"height", number(box[3])}}}};
}

// Decides whether an "if" drops its element. Null, false and the empty string do; a number keeps
// it, even 0.
bool falsy(const Json& value) {
    return value.is_null() || (value.is_boolean() && !value.get<bool>()) ||
           (value.is_string() && value.get_ref<const std::string&>().empty());
}

// Keeps references to the file name, the presets and the catalog, so it must not outlive the
// expand() call that creates it. The label is shared by the whole recursion and set anew by each
// element.
class Expansion {
public:
    Expansion(const std::string& file, const Presets& presets, const Catalog& catalog)
        : file(file), presets(presets), catalog(catalog) {}

    Json element(const Json& source, const Scope& parent, bool root) {
        if (!source.is_object()) throw AssetError(file, "an element is not an object");
        const auto is = source.find("is");
        // Errors inside the presets need a label before the merge is done, so the element's own
        // "name" or "is" serves until the merged keys may supply a better one.
        label = labelOf(source, is != source.end() && is->is_string() ? is->get<std::string>() : "sprite");
        Json flat = flatten(source, 0);
        flat.erase("if");
        label = labelOf(flat, label);

        const auto kind = kindOf(flat);
        Scope scope = parent;
        const Json args = flat.value("args", Json::object());
        if (!args.is_object()) fail("\"args\" is not an object of names and defaults");
        flat.erase("args");
        // Arguments are evaluated in the parent's scope, so a default cannot see the other
        // arguments declared beside it. With "args": {"gap": 4} and "gap": "=w/10" under a parent
        // 200 wide, gap is 20; without the second key it is 4. The key is erased, or it would be
        // written to "params" as well.
        for (const auto& [name, fallback] : args.items()) {
            scope.args[name] = value(flat.contains(name) ? flat[name] : fallback, parent);
            flat.erase(name);
        }
        // The element's own keys see its parent's size and its own arguments.
        const Scope& own = scope;

        Json out = {{"cls", kind.cls}};
        Json params = Json::object();
        Json customParams = flat.value("customParams", Json::object());
        if (!customParams.is_object()) fail("\"customParams\" is not an object");

        std::optional<std::string> textureName;
        if (auto found = flat.find("texture"); found != flat.end()) {
            const auto name = value(*found, own);
            if (!kind.takesTexture) fail("a " + label + " takes no texture");
            if (!name.is_string()) fail("\"texture\" is not a name");
            textureName = name.get<std::string>();
            flat.erase("texture");
        }
        if (kind.needsTexture && !textureName) fail("an image needs a \"texture\"");
        // A path that the catalog does not know is let through, but picture stays null, so the
        // element gets neither a natural size nor grids from it.
        const Catalog::Texture* picture = nullptr;
        if (textureName) {
            const auto found = catalog.textures.find(*textureName);
            if (found != catalog.textures.end())
                picture = &found->second;
            else if (!Catalog::isPath(*textureName))
                throw AssetError(file, "names the missing texture \"" + *textureName + "\"");
        }

        std::optional<std::array<double, 2>> at;
        std::optional<std::array<double, 2>> size;
        // "box" is read first so that "at" and "size" can each replace one half of it: [10, 20,
        // 100, 50] with a "size" of [80, 30] stays at 10, 20 and becomes 80 by 30.
        if (flat.contains("box")) {
            const auto box = numbers<4>(value(flat["box"], own), "box");
            at = {box[0], box[1]};
            size = {box[2], box[3]};
        }
        if (flat.contains("at")) at = numbers<2>(value(flat["at"], own), "at");
        if (flat.contains("size")) size = numbers<2>(value(flat["size"], own), "size");
        for (const char* key : {"box", "at", "size"}) flat.erase(key);
        if (at) {
            params["x"] = number((*at)[0]);
            params["y"] = number((*at)[1]);
        }
        // A kind that is not resized, such as a sprite, gets no width and height here, but its
        // size still counts for the pivot and the children below.
        if (size && kind.resized) {
            params["width"] = number((*size)[0]);
            params["height"] = number((*size)[1]);
        }
        if (kind.quad) {
            const auto sides = size.value_or(std::array<double, 2>{QUAD_SIDE, QUAD_SIDE});
            out["constructorParams"] = Json::array({{{"type", "Number"}, {"value", number(sides[0])}},
                                                    {{"type", "Number"}, {"value", number(sides[1])}}});
        }
        // This comes after the width and height were written, on purpose of order: the natural
        // size is known to the pivot and the children without being set on the element.
        if (!size && picture) size = {double(picture->width), double(picture->height)};
        Scope inside = scope;
        if (size) {
            inside.width = (*size)[0];
            inside.height = (*size)[1];
        } else {
            // The copied scope still holds the parent's size. Without the reset, a child's "=w"
            // would measure a more distant ancestor instead of finding the size unknown.
            inside.width.reset();
            inside.height.reset();
        }

        if (textureName) out["constructorParams"] = Json::array({texture(*textureName)});

        if (auto found = flat.find("scale"); found != flat.end()) {
            const auto scale = value(*found, own);
            const auto pair = scale.is_number()
                                  ? std::array<double, 2>{scale.get<double>(), scale.get<double>()}
                                  : numbers<2>(scale, "scale");
            params["scaleX"] = number(pair[0]);
            params["scaleY"] = number(pair[1]);
            flat.erase("scale");
        }
        if (auto found = flat.find("pivot"); found != flat.end()) {
            const auto pivot = value(*found, own);
            std::array<double, 2> pair{};
            // The pivot is half of the size found above, in the element's own units: a size of 120
            // by 40 gives 60 and 20. A single number is used for both axes.
            if (pivot == "center") {
                if (!size) fail("\"pivot\": \"center\" needs a size");
                pair = {(*size)[0] / 2, (*size)[1] / 2};
            } else if (pivot.is_number()) {
                pair = {pivot.get<double>(), pivot.get<double>()};
            } else {
                pair = numbers<2>(pivot, "pivot");
            }
            params["pivotX"] = number(pair[0]);
            params["pivotY"] = number(pair[1]);
            flat.erase("pivot");
        }
        grid(flat, own, "grid", "scale9Grid", kind.grid && picture ? picture->grid : std::nullopt, params);
        grid(flat, own, "tile", "tileGrid", kind.tile && picture ? picture->tile : std::nullopt, params);

        Json format = Json::object();
        if (kind.text) {
            // Only text kinds gather these keys into a format. On any other kind they stay in flat
            // and reach "params" under their own names, where "color" is still resolved as a
            // colour.
            for (const auto& [key, property] : FORMAT_KEYS) {
                const auto found = flat.find(key);
                if (found == flat.end()) continue;
                format[property] = key == "color" ? colour(value(*found, own)) : value(*found, own);
                if (key == "font") params["basefont"] = format[property];
                flat.erase(key);
            }
            if (!format.empty()) params["format"] = {{"cls", TEXT_FORMAT_CLASS}, {"params", format}};
        }

        if (auto found = flat.find("source"); found != flat.end()) {
            const auto name = value(*found, own);
            if (!name.is_string()) fail("\"source\" is not a layout's name");
            customParams["source"] = name;
            flat.erase("source");
        }
        // These are copied as they stand, so "$" and "=" strings inside them are not evaluated.
        // The "constructorParams" come after the quad's and the texture's, and a list given by
        // hand therefore replaces either.
        for (const char* key : {"tweenData", "effectData"})
            if (auto found = flat.find(key); found != flat.end()) out[key] = *found;
        if (auto found = flat.find("constructorParams"); found != flat.end())
            out["constructorParams"] = *found;

        const Json children = flat.value("children", Json::array());
        if (!children.is_array()) fail("\"children\" is not an array");
        // These keys are dealt with by now. Any left in flat would be written to "params" by the
        // next loop.
        for (const char* key :
             {"is", "cls", "customParams", "tweenData", "effectData", "constructorParams", "children"})
            flat.erase(key);

        // Runs after the shorthand keys, so a plain property wins over them: "x" replaces the
        // first number of "at". A plain "width" changes only the property, not the size that the
        // children see as "w".
        for (const auto& [key, raw] : flat.items()) {
            const auto evaluated = value(raw, own);
            if (isTextureKey(key) && evaluated.is_string())
                params[key] = texture(evaluated.get<std::string>());
            else if (isColourKey(key) && evaluated.is_string())
                params[key] = colour(evaluated);
            else
                params[key] = evaluated;
        }
        if (root && !params.contains("name")) params["name"] = "root";

        Json built = Json::array();
        for (const auto& child : children) {
            // The condition is evaluated with this element's size and arguments, before the
            // child's presets are merged, so only an "if" written on the child itself counts. A
            // child that is not an object goes on to element(), which rejects it.
            if (child.is_object() && child.contains("if") && falsy(value(child["if"], inside))) continue;
            built.push_back(element(child, inside, false));
        }
        out["params"] = std::move(params);
        if (!customParams.empty()) out["customParams"] = std::move(customParams);
        if (!built.empty()) out["children"] = std::move(built);
        return out;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw AssetError(file, "element \"" + label + "\": " + why);
    }

    // The element with the keys of its presets under its own, and the presets' children before its own.
    Json flatten(const Json& source, int depth) {
        if (depth > MAX_PRESET_DEPTH) fail("its presets name each other in a cycle");
        Json base = Json::object();
        const auto is = source.find("is");
        if (is != source.end()) {
            if (!is->is_string()) fail("\"is\" is not a name");
            const auto name = is->get<std::string>();
            if (!KINDS.count(name)) {
                const auto* preset = presets.preset(name);
                if (!preset) fail("unknown preset \"" + name + "\"");
                // The preset is flattened with its own presets first, so the definition nearest to
                // the element wins.
                base = flatten(*preset, depth + 1);
            }
        }
        Json flat = base;
        // A box is both halves: it replaces the presets' place and size. An element's own "at" or "size"
        // still replaces one half of its presets' box, as the expansion reads "box" before them.
        if (source.contains("box")) {
            flat.erase("at");
            flat.erase("size");
        }
        const bool preset = is != source.end() && !KINDS.count(is->get<std::string>());
        for (const auto& [key, item] : source.items()) {
            if (key == "children") {
                // Children add up along the chain of presets, while most other keys replace. With
                // preset children A and B and an own child C, the result is A, B, C.
                Json all = base.value("children", Json::array());
                if (!item.is_array()) fail("\"children\" is not an array");
                for (const auto& child : item) all.push_back(child);
                flat[key] = std::move(all);
            } else if ((key == "args" || key == "customParams") && item.is_object() && base.contains(key)) {
                // Merges by name, one level deep: preset args {"gap": 4, "title": "Hi"} under own
                // args {"gap": 8} give a gap of 8 and keep the title.
                flat[key].update(item);
            } else if (key != "is" || !preset) {
                // The name of a preset is not copied, as it would overwrite the plain kind that
                // the preset resolved to.
                flat[key] = item;
            }
        }
        // A preset that names neither a kind nor a class counts as a sprite. After this, an "is"
        // in the result is always a key of KINDS, which the at() calls of kindOf() rely on.
        if (preset && !base.contains("is") && !base.contains("cls")) flat["is"] = "sprite";
        return flat;
    }

    Kind kindOf(const Json& flat) {
        if (const auto cls = flat.find("cls"); cls != flat.end()) {
            if (!cls->is_string()) fail("\"cls\" is not a class name");
            // A "cls" replaces the class but keeps the other traits of the kind, so {"is": "text",
            // "cls": ...} still gathers a text format. Texture and size are then accepted whatever
            // the kind says.
            auto kind = KINDS.at(flat.value("is", std::string("sprite")));
            kind.cls = cls->get<std::string>();
            kind.takesTexture = true;
            kind.resized = true;
            return kind;
        }
        return KINDS.at(flat.value("is", std::string("sprite")));
    }

    // Evaluates a string against the scope and an array item by item. Objects come back unchanged,
    // including the strings inside them.
    Json value(const Json& raw, const Scope& scope) {
        if (raw.is_array()) {
            Json out = Json::array();
            for (const auto& item : raw) out.push_back(value(item, scope));
            return out;
        }
        if (!raw.is_string()) return raw;
        const auto& text = raw.get_ref<const std::string&>();
        // A reference must be the whole string and yields the argument with its type, be it a
        // number, an array or null. A space, bracket or operator makes it ordinary text, so "$5
        // (new)" is left alone, as is a lone "$".
        if (text.size() > 1 && text[0] == '$' && text.find_first_of(" +-*/()") == std::string::npos) {
            const auto found = scope.args.find(text.substr(1));
            if (found == scope.args.end()) fail("no argument \"" + text.substr(1) + "\" is in reach");
            return *found;
        }
        if (text.size() > 1 && text[0] == '=') {
            const auto lookup = [&](std::string_view name) -> std::optional<double> {
                // The names w and h mean the size even if an argument is called the same. An
                // argument that is not a number is reported as unknown.
                if (name == "w") return scope.width;
                if (name == "h") return scope.height;
                const auto found = scope.args.find(std::string(name));
                if (found == scope.args.end() || !found->is_number()) return std::nullopt;
                return found->get<double>();
            };
            try {
                return number(evaluate(std::string_view(text).substr(1), lookup));
            } catch (const std::invalid_argument& error) {
                fail(error.what());
            }
        }
        return raw;
    }

    // Returns exactly N numbers or fails. Strings must have gone through value() before, since a
    // "=w/2" left in the list is not a number.
    template <std::size_t N> std::array<double, N> numbers(const Json& list, const char* key) {
        if (!list.is_array() || list.size() != N ||
            !std::all_of(list.begin(), list.end(), [](const Json& item) { return item.is_number(); }))
            fail("\"" + std::string(key) + "\" needs " + std::to_string(N) + " numbers");
        std::array<double, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = list[i].get<double>();
        return out;
    }

    void grid(Json& flat, const Scope& scope, const char* key, const char* property,
              const std::optional<std::array<double, 4>>& own, Json& params) {
        // The element's own key wins over the picture's grid, and an explicit null switches the
        // grid off, because the picture's is used only when the key is absent.
        if (auto found = flat.find(key); found != flat.end()) {
            const auto box = value(*found, scope);
            if (!box.is_null()) params[property] = rectangle(numbers<4>(box, key));
            flat.erase(key);
        } else if (own) {
            params[property] = rectangle(*own);
        }
    }

    // A number is taken as a finished colour; text is left to the presets, whose complaint is
    // reported with the element's label.
    Json colour(const Json& text) {
        if (text.is_number()) return text;
        if (!text.is_string()) fail("a colour is neither \"#RRGGBB\" nor a name");
        try {
            return presets.colour(text.get<std::string>());
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
    }

    const std::string& file;
    const Presets& presets;
    const Catalog& catalog;
    std::string label;
};

}  // namespace

Json LayoutExpander::expand(const std::string& file, const Json& source) const {
    Json layout;
    // The root has no parent, so its own keys find w and h unknown. Type errors of the JSON
    // library are turned into an AssetError here, so that they too name the file.
    try {
        layout = Expansion(file, presets, catalog).element(source, Scope{}, true);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(file, std::string("a value is of the wrong kind: ") + error.what());
    }
    return {{"layout", std::move(layout)}, {"version", "2.0"}};
}

}  // namespace zubrix::assetc
