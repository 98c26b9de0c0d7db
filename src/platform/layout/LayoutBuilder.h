#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/layout/ClassRegistry.h"
#include "platform/layout/LayoutResult.h"

namespace zubrix {

class AssetMediator;
class DisplayObject;
class Localization;
class TweenBuilder;

// Builds display trees from layouts: {"layout": element}, where an element names its class ("cls"), its
// constructor's arguments, its properties ("params"), its children and some building options
// ("customParams": another layout to inline as "source", "forEditor", "customComponentClass",
// "localizeKey"). README.md gives the format and the order of building.
//
// A build is synchronous and complete inside the call; it changes neither the parsed layout, which may be
// built any number of times, nor any state of the builder. Every failure throws a LayoutError naming the
// layout and the element, and no partial tree escapes.
class LayoutBuilder {
public:
    // Runs for every object of the tree once it is whole: children before their container, the root last.
    using ObjectHook = std::function<void(DisplayObject& object, const LayoutParams& params)>;
    // Runs for every object that a "localizeKey" gave a text.
    using LocalizeHook = std::function<void(DisplayObject& object, const std::string& text,
                                            const LayoutParams& params, const std::string& locale)>;

    // Starts from the standard classes; the localisation and the tween builder may be null.
    LayoutBuilder(std::shared_ptr<AssetMediator> assets,
                  std::shared_ptr<const Localization> localization = {},
                  std::shared_ptr<TweenBuilder> tweens = {});

    // For the toolkit and the app to add their classes.
    ClassRegistry& classes() { return classes_; }
    AssetMediator& assets() const { return *assets_; }
    const std::shared_ptr<TweenBuilder>& tweenBuilder() const { return tweens; }

    void setObjectHook(ObjectHook hook) { objectHook = std::move(hook); }
    // An empty hook restores the default one, alignLocalizedText().
    void setLocalizeHook(LocalizeHook hook);
    // The default localisation hook: a text field that sizes itself to its text keeps its pivot where its
    // alignment puts it.
    static void alignLocalizedText(DisplayObject& object, const std::string& text, const LayoutParams& params,
                                   const std::string& locale);

    // Trimming moves the root's children together so that their bounds begin at (0, 0); the root itself
    // stays where it is. `name` is for messages: a file's or asset's name.
    LayoutResult load(std::shared_ptr<const Json> layout, bool trim = true, std::string_view name = {}) const;
    // Parses the text first.
    LayoutResult load(std::string_view text, bool trim = true, std::string_view name = {}) const;
    Ref<DisplayObject> create(std::shared_ptr<const Json> layout, bool trim = true,
                              std::string_view name = {}) const;
    Ref<DisplayObject> create(std::string_view text, bool trim = true, std::string_view name = {}) const;

    // Follows a dotted path of names ("a.b.c"), each step among the direct children of the previous object;
    // null when a step finds nothing or passes an object that is no container.
    static Ref<DisplayObject> findPath(const DisplayObject& from, std::string_view path);
    // A deep copy of plain data (objects, arrays, texts, numbers, booleans, null).
    static Json copyData(const Json& data);

private:
    class Build;

    ClassRegistry classes_;
    std::shared_ptr<AssetMediator> assets_;
    std::shared_ptr<const Localization> localization;
    std::shared_ptr<TweenBuilder> tweens;
    ObjectHook objectHook;
    LocalizeHook localizeHook;
};

}  // namespace zubrix
