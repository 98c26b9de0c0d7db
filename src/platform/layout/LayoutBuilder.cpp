/*
 * Builds a tree of display objects from a JSON layout. load parses the text if need be and starts
 * a Build, whose run makes the root through node; node calls element to construct an object and
 * set its properties, then recurses into the children and inlines other layouts named as a source.
 * Trimming and localisation follow once the tree is whole. Along the way path records the position
 * in the JSON for error messages, and params links each tree object to its element, which hooks
 * and localisation depend on. Inlined layouts run in a Build of their own, with the Shared state
 * passed along.
 */
#include "platform/layout/LayoutBuilder.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"
#include "platform/core/Utf.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutError.h"
#include "platform/layout/Localization.h"

namespace zubrix {
namespace {

// Deeper than any screen; beyond it a layout is taken as broken rather than risk the stack.
constexpr int MAX_DEPTH = 64;
// Where the search for the trimmed edges starts, as the layouts were written against.
constexpr double TRIM_START = 2147483647;
// Appears in error messages when a layout is loaded without a name. It isn't entered in the list
// of layouts being inlined.
const std::string DEFAULT_NAME = "layout";

// Properties are set by priority, then by name: position before size before scale before rotation, and
// everything else first, so that a size applies to the texture and grid already set.
int priorityOf(std::string_view key) {
    // The keys "rotation", "width", "y" and "text" are thus applied as "text", "y", "width",
    // "rotation".
    if (key == "x" || key == "y") return 1;
    if (key == "width" || key == "height") return 2;
    if (key == "scaleX" || key == "scaleY") return 3;
    if (key == "rotation") return 4;
    return 0;
}

// A key as a step of a JSON pointer.
std::string escaped(std::string_view key) {
    // Works character by character, so the "~" of an inserted "~1" is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    std::string result;
    for (const char c : key) {
        if (c == '~')
            result += "~0";
        else if (c == '/')
            result += "~1";
        else
            result += c;
    }
    return result;
}

// Treats a null member like a missing one, so callers test for one case only. The pointer leads
// into the object and is good only as long as the JSON lives.
const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Static, because customParamsOf returns a reference that has to outlive the call.
const Json& emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// "customParams", which may be absent.
const Json& customParamsOf(const Json& element) {
    const Json* custom = member(element, "customParams");
    if (!custom) return emptyObject();
    if (!custom->is_object()) throw std::invalid_argument("\"customParams\" is no object");
    return *custom;
}

// A text option of "customParams"; empty when absent.
std::string customText(const Json& custom, const char* key) {
    const Json* value = member(custom, key);
    if (!value) return {};
    // Other types are refused, not converted: a "source" of 5 is an error, while a null one counts
    // as absent.
    if (!value->is_string())
        throw std::invalid_argument(fmt::format("\"customParams\" \"{}\" is no text", key));
    return value->get<std::string>();
}

// Doesn't throw on malformed input; it answers false, so that the normal build meets the element
// and reports the fault with its position. Only the JSON value true counts, not the text "true".
bool isForEditor(const Json& element) {
    if (!element.is_object()) return false;
    const Json* custom = member(element, "customParams");
    if (!custom || !custom->is_object()) return false;
    const Json* flag = member(*custom, "forEditor");
    return flag && flag->is_boolean() && flag->get<bool>();
}

const Json& arrayMember(const Json& element, const char* key) {
    static const Json empty = Json::array();
    const Json* value = member(element, key);
    if (!value) return empty;
    if (!value->is_array()) throw std::invalid_argument(fmt::format("\"{}\" is no array", key));
    return *value;
}

// Returns shared ownership because the JSON has to outlive the build: the result and its params
// both keep it.
std::shared_ptr<const Json> parseLayout(std::string_view text, const std::string& name) {
    try {
        return std::make_shared<const Json>(Json::parse(text));
    } catch (const Json::exception& error) {
        throw LayoutError(name, {}, fmt::format("not JSON: {}", error.what()));
    }
}

// Turns 0, 1 and 2 into 0, 0.5 and 1, a share of the width or height. The alignment enums are cast
// to int for this, so renumbering them would move the pivots.
double alignmentFactor(int align) {
    return align * 0.5;
}

}  // namespace

// One load: the layout's name, where in it the build is, and the map of what it made so far. Inlined
// layouts get a build of their own and share the list of layouts being inlined.
class LayoutBuilder::Build {
public:
    // Lives in load for the whole of one load and is passed by reference. inlining is a stack of
    // the layout names now being built, outermost first.
    struct Shared {
        std::vector<std::string> inlining;
        int depth = 0;
    };

    Build(const LayoutBuilder& builder, std::string name, Shared& shared)
        : builder(builder), name(std::move(name)), shared(shared) {}

    LayoutResult run(std::shared_ptr<const Json> layout, bool trim) {
        if (!layout->is_object()) throw LayoutError(name, {}, "a layout is a JSON object");
        const Json* root = member(*layout, "layout");
        if (!root) throw LayoutError(name, "/layout", "the layout has no root element");
        // node registers elements out of this JSON with params, so params takes a share in it
        // before the first one is added.
        params.keep(layout);
        Ref<DisplayObject> object;
        within("layout", [&] { object = node(*root); });
        // Trimming comes before localisation, so the edges are measured with the text the layout
        // itself holds. An empty locale counts as no localisation.
        if (trim) trimChildren(*object);
        if (builder.localization && !builder.localization->locale().empty()) localize(*object);
        return {std::move(object), std::move(params), std::move(layout)};
    }

private:
    // Runs one step inside the element at `segment`, so that any failure there names it.
    template <class Work> void within(const std::string& segment, Work&& work) {
        path.push_back(segment);
        try {
            work();
        } catch (const LayoutError&) {
            // A LayoutError already names the innermost position, so it passes through the outer
            // levels unchanged.
            path.pop_back();
            throw;
        } catch (const std::exception& error) {
            // Read before the pop, or the segment that failed would be missing from the message.
            const auto where = pointer();
            path.pop_back();
            throw LayoutError(name, where, error.what());
        }
        path.pop_back();
    }

    // A segment may hold several steps: "layout", "children/2" and "params/x" give
    // "/layout/children/2/params/x". Keys must be escaped before they are pushed, as setProperties
    // does.
    std::string pointer() const {
        std::string result;
        for (const auto& segment : path) result += "/" + segment;
        return result;
    }

    // The element factory: a resource, or an object constructed and given its properties.
    LayoutValue element(const Json& element) {
        if (!element.is_object()) throw std::invalid_argument("an element is a JSON object");
        if (shared.depth >= MAX_DEPTH) throw std::invalid_argument("elements nest too deeply");
        ++shared.depth;
        // Lowers the count on each way out, exceptions included. The test comes before the
        // increment, so 64 elements may be open inside one another through constructorParams and
        // params, and the next one is refused.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{shared.depth};

        const Json* cls = member(element, "cls");
        if (!cls || !cls->is_string()) throw std::invalid_argument("an element names its class in \"cls\"");
        const auto& className = cls->get_ref<const std::string&>();
        const auto& classes = builder.classes_;
        // A resource class makes its value from the element itself; constructorParams, params and
        // the custom class are not read for it.
        if (const auto* resource = classes.resource(className)) return (*resource)(element, *builder.assets_);

        const ClassRegistry::Factory* factory = nullptr;
        // A custom class takes precedence over "cls". The text "null" counts as none given, and an
        // unknown name is only traced, after which the ordinary class is used.
        const std::string custom = customText(customParamsOf(element), "customComponentClass");
        if (!custom.empty() && custom != "null") {
            factory = classes.factory(custom);
            if (!factory) trace(fmt::format("Class {} can't be instantiated.", custom));
        }
        if (!factory) factory = classes.factory(className);
        if (!factory) throw std::invalid_argument(fmt::format("no class is named \"{}\"", className));

        std::vector<LayoutValue> arguments;
        const Json& entries = arrayMember(element, "constructorParams");
        for (std::size_t index = 0; index < entries.size(); ++index) {
            within(fmt::format("constructorParams/{}", index), [&] {
                // An entry with a class is built as an element of its own. One without a "value"
                // still adds a null, so that later arguments keep their positions.
                const Json& entry = entries[index];
                if (!entry.is_object()) throw std::invalid_argument("a constructor entry is a JSON object");
                if (member(entry, "cls")) {
                    arguments.push_back(this->element(entry));
                } else {
                    const Json* value = member(entry, "value");
                    arguments.push_back(value ? LayoutValue::fromJson(*value) : LayoutValue());
                }
            });
        }

        LayoutValue made = construct(*factory, arguments, className);
        // Done before the params are applied, so that whatever they set has the last word.
        if (const auto image = made.object<Image>()) image->setTouchable(false);
        if (const Json* properties = member(element, "params")) {
            if (!properties->is_object()) throw std::invalid_argument("\"params\" is no object");
            setProperties(made, *properties);
        }
        return made;
    }

    // With the arguments, or else without any; only a failure of the second attempt ends the build.
    static LayoutValue construct(const ClassRegistry::Factory& factory,
                                 const std::vector<LayoutValue>& arguments, const std::string& className) {
        // A list that is too long is never offered to the factory; the object is made without
        // arguments instead.
        if (arguments.size() > ClassRegistry::MAX_ARGUMENTS) {
            trace("Number of arguments not supported!");
        } else if (!arguments.empty()) {
            try {
                return factory(arguments);
            } catch (const std::exception& error) {
                trace(fmt::format("{} made without arguments, since it refused them: {}", className,
                                  error.what()));
            }
        }
        LayoutValue made;
        // If an image refuses its arguments, the call without any fails as well, and the error
        // reads "display.Image can't be made: an image takes one texture". The reason for the
        // first refusal is found only in the trace.
        try {
            made = factory({});
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{} can't be made: {}", className, error.what()));
        }
        if (made.isNull()) throw std::runtime_error(fmt::format("{} made nothing", className));
        return made;
    }

    void setProperties(LayoutValue& target, const Json& properties) {
        std::vector<std::pair<std::u16string, const std::string*>> keys;
        for (const auto& [key, value] : properties.items()) keys.emplace_back(toUtf16(key), &key);
        // Equal priorities are ordered by UTF-16 code units, which differs from the order of UTF-8
        // bytes only for characters beyond U+FFFF: these sort before U+E000 to U+FFFF.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            const int pa = priorityOf(*a.second);
            const int pb = priorityOf(*b.second);
            return pa != pb ? pa < pb : a.first < b.first;
        });
        for (const auto& sorted : keys) {
            const std::string* key = sorted.second;
            within("params/" + escaped(*key), [&] {
                const Json& value = properties.at(*key);
                if (value.is_object() && value.contains("cls")) {
                    const LayoutValue built = element(value);
                    // An object built for a property the class lacks is an error. A plain value
                    // for an unknown property is passed over, as the result of setProperty below
                    // is not used.
                    if (!builder.classes_.setProperty(target, *key, built))
                        throw std::invalid_argument(
                            fmt::format("{} has no property \"{}\"", target.describe(), *key));
                } else {
                    builder.classes_.setProperty(target, *key, LayoutValue::fromJson(value));
                }
            });
        }
    }

    // An element of the tree, with its children, inlined layout and hook.
    Ref<DisplayObject> node(const Json& element) {
        const LayoutValue made = this->element(element);
        const auto object = made.object<DisplayObject>();
        if (!object) throw std::invalid_argument(fmt::format("{} is no display object", made.describe()));
        // Registered before the children and the hook, so the hook can look up the object's own
        // element.
        params.add(object, element);
        const auto container = as<DisplayObjectContainer>(object);
        if (container) {
            const Json& children = arrayMember(element, "children");
            for (std::size_t index = 0; index < children.size(); ++index) {
                // A skipped child still takes up its index: if child 0 is for the editor, the next
                // one is reported as "children/1", as it stands in the JSON.
                if (isForEditor(children[index])) continue;
                // The child's subtree is finished, and its hook has run, before it is added to
                // this container.
                within(fmt::format("children/{}", index),
                       [&] { builder.classes_.addChild(*container, node(children[index])); });
            }
        }
        const std::string source = customText(customParamsOf(element), "source");
        // Comes after the element's own children, so the inlined ones are added behind them.
        if (!source.empty()) {
            within("customParams/source", [&] {
                if (!container)
                    throw std::invalid_argument(fmt::format("{} holds no children", made.describe()));
                inlineLayout(*container, source);
            });
        }
        // Runs once the properties, children and inlined content are in place, so children meet
        // the hook before their parent.
        if (builder.objectHook) builder.objectHook(*object, params);
        return object;
    }

    // Moves the children of another layout's root to the end of the container.
    void inlineLayout(DisplayObjectContainer& container, const std::string& source) {
        auto& inlining = shared.inlining;
        // Only layouts still being built are in the list, so the same one may be inlined twice
        // side by side. If "a" inlines "b" and "b" inlines "a", the message shows "a > b > a".
        // When the outermost layout has no name, the loop is caught one round later.
        if (std::find(inlining.begin(), inlining.end(), source) != inlining.end()) {
            std::string chain;
            for (const auto& each : inlining) chain += each + " > ";
            throw std::invalid_argument(
                fmt::format("layout \"{}\" inlines itself ({}{})", source, chain, source));
        }
        // Stops a long chain of different names, which the search above would not catch.
        if (inlining.size() >= MAX_DEPTH) throw std::invalid_argument("layouts inline each other too deeply");
        const auto text = builder.assets_->getExternalData(source);
        if (!text) throw std::invalid_argument(fmt::format("layout \"{}\" not found", source));
        inlining.push_back(source);
        LayoutResult inlined;
        try {
            // No trimming here: the inlined children keep the positions their own layout gives
            // them.
            inlined = Build(builder, source, shared).run(parseLayout(*text, source), false);
        } catch (const LayoutError& error) {
            inlining.pop_back();
            // Told as a failure at this element, which names the inner layout and its element in turn.
            throw std::runtime_error(error.what());
        }
        inlining.pop_back();
        if (const auto root = as<DisplayObjectContainer>(inlined.object)) {
            // Iterates over a copy, since adding a child to the new container can remove it from
            // the root's own list. The inlined root itself is not added, so its position and other
            // properties have no effect on the tree.
            const auto children = root->children();
            for (const auto& child : children) builder.classes_.addChild(container, child);
        }
        // Without this, the inlined objects would have no element in the outer params, and
        // localize and later lookups would not find them.
        params.merge(std::move(inlined.params));
    }

    // Moves the root's direct children so that their leftmost and topmost edges lie at 0; the root
    // stays where it is. With left edges at 30 and 50, both children move by 30 and end at 0 and
    // 20.
    static void trimChildren(DisplayObject& root) {
        auto* container = dynamic_cast<DisplayObjectContainer*>(&root);
        if (!container || container->numChildren() == 0) return;
        double left = TRIM_START;
        double top = TRIM_START;
        for (const auto& child : container->children()) {
            const Rectangle bounds = child->boundsIn(container);
            left = std::min(left, bounds.x);
            top = std::min(top, bounds.y);
        }
        // A second pass, because the shift is known only after all the bounds have been measured.
        for (const auto& child : container->children())
            child->setPosition(child->x() - left, child->y() - top);
    }

    // An object before its children.
    void localize(DisplayObject& object) {
        const auto& localization = *builder.localization;
        // An object without an element of its own is passed over, but its children are still
        // visited.
        if (const Json* element = params.elementOf(object)) {
            std::string key;
            try {
                key = customText(customParamsOf(*element), "localizeKey");
                if (!key.empty()) {
                    // A key without a translation is shown as the key itself.
                    const std::string text = localization.text(key).value_or(key);
                    LayoutValue target(refOf(&object));
                    // Both names are tried, since classes differ in which one they have.
                    for (const char* property : {"text", "label"}) {
                        if (builder.classes_.hasProperty(target, property))
                            builder.classes_.setProperty(target, property, text);
                    }
                    // Called after the text is set, so the hook can measure the object with its
                    // new content.
                    builder.localizeHook(object, text, params, localization.locale());
                }
            } catch (const std::exception& error) {
                // The pointer stays empty because this walk follows the finished tree and not the
                // JSON, so path holds nothing useful; the key identifies the place instead.
                throw LayoutError(name, {}, fmt::format("localising \"{}\": {}", key, error.what()));
            }
        }
        if (const auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
            // A copy, so a hook that alters the container's children doesn't disturb the loop.
            const auto children = container->children();
            for (const auto& child : children) localize(*child);
        }
    }

    const LayoutBuilder& builder;
    std::string name;
    Shared& shared;
    std::vector<std::string> path;
    LayoutParams params;
};

LayoutBuilder::LayoutBuilder(std::shared_ptr<AssetMediator> assets,
                             std::shared_ptr<const Localization> localization,
                             std::shared_ptr<TweenBuilder> tweens)
    : classes_(ClassRegistry::standard()),
      assets_(std::move(assets)),
      localization(std::move(localization)),
      tweens(std::move(tweens)),
      localizeHook(alignLocalizedText) {
    // Checks the member, as the parameter has been moved from. Assets are required, whereas a null
    // localization merely leaves the texts as they are.
    if (!assets_) throw std::invalid_argument("a layout builder needs an asset mediator");
}

// An empty hook restores the default, so localize can call localizeHook without testing it.
void LayoutBuilder::setLocalizeHook(LocalizeHook hook) {
    localizeHook = hook ? std::move(hook) : LocalizeHook(alignLocalizedText);
}

// Sets the pivot only along the directions in which the field grows, at the point its text is
// aligned to, so that a longer translation spreads from there. A field 200 wide with an alignment
// value of 1 gets a horizontal pivot of 100.
void LayoutBuilder::alignLocalizedText(DisplayObject& object, const std::string&, const LayoutParams&,
                                       const std::string&) {
    auto* field = dynamic_cast<TextField*>(&object);
    if (!field || field->autoSize() == TextAutoSize::None) return;
    // Measured in the field's own coordinates, the ones the pivot uses, so its position and scale
    // don't enter into it.
    const Rectangle area = field->boundsIn(field);
    const TextAutoSize grows = field->autoSize();
    if (grows != TextAutoSize::Vertical)
        field->setPivotX(area.width * alignmentFactor(static_cast<int>(field->format().horizontalAlign)));
    if (grows != TextAutoSize::Horizontal)
        field->setPivotY(area.height * alignmentFactor(static_cast<int>(field->format().verticalAlign)));
}

LayoutResult LayoutBuilder::load(std::shared_ptr<const Json> layout, bool trim, std::string_view name) const {
    const std::string shown = name.empty() ? DEFAULT_NAME : std::string(name);
    if (!layout) throw LayoutError(shown, {}, "no layout was given");
    Build::Shared shared;
    // Only a name that was really given joins the list, so that a layout inlining itself under
    // that name is recognised at once.
    if (!name.empty()) shared.inlining.emplace_back(name);
    return Build(*this, shown, shared).run(std::move(layout), trim);
}

LayoutResult LayoutBuilder::load(std::string_view text, bool trim, std::string_view name) const {
    // Passes on the name as given, not the default, so an unnamed layout stays out of the inlining
    // list.
    return load(parseLayout(text, name.empty() ? DEFAULT_NAME : std::string(name)), trim, name);
}

// Keeps only the object; the params and the share in the JSON held by the result are dropped.
Ref<DisplayObject> LayoutBuilder::create(std::shared_ptr<const Json> layout, bool trim,
                                         std::string_view name) const {
    return load(std::move(layout), trim, name).object;
}

Ref<DisplayObject> LayoutBuilder::create(std::string_view text, bool trim, std::string_view name) const {
    return load(text, trim, name).object;
}

// Follows child names separated by dots: "panel.title" finds "panel" in from, then "title" in
// that. The result is null when a name isn't found or a step before the last holds no children. A
// name that itself contains a dot can't be reached.
Ref<DisplayObject> LayoutBuilder::findPath(const DisplayObject& from, std::string_view path) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&from);
    while (container) {
        const auto dot = path.find('.');
        auto child = container->childByName(path.substr(0, dot));
        if (!child || dot == std::string_view::npos) return child;
        path.remove_prefix(dot + 1);
        container = dynamic_cast<const DisplayObjectContainer*>(child.get());
    }
    return nullptr;
}

// Goes through text, so the result shares nothing with data. Numbers JSON can't express, such as
// NaN, come back as null, and text that isn't valid UTF-8 makes dump throw.
Json LayoutBuilder::copyData(const Json& data) {
    return Json::parse(data.dump());
}

}  // namespace zubrix
