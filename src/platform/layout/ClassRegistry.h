#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Json.h"
#include "platform/layout/LayoutValue.h"

namespace zubrix {

class AssetMediator;
class DisplayObject;
class DisplayObjectContainer;

// What layouts may name: classes by qualified name, resource kinds, and the properties that a display
// object's PropertyTable cannot carry (rectangles, text formats, filters) or that belong to classes which
// are no display objects at all (a rectangle's x, a filter's blur).
//
// The standard registry holds the display framework's classes, the controls and the resource kinds (see
// README.md); the toolkit and the app add theirs. A later registration under the same name replaces the
// earlier one, and a later property of the same name is asked first.
class ClassRegistry {
public:
    static constexpr std::size_t MAX_ARGUMENTS = 9;

    using Arguments = std::span<const LayoutValue>;
    // Throws when the arguments don't suit; the builder then tries again without any.
    using Factory = std::function<LayoutValue(Arguments arguments)>;
    // Makes a resource from its element's own fields; throws when the asset is missing.
    using ResourceFactory = std::function<LayoutValue(const Json& element, AssetMediator& assets)>;

    // The display framework's classes, the controls and the resource kinds.
    static ClassRegistry standard();

    void add(std::string name, Factory factory);
    // A class made without arguments.
    template <class T> void add(std::string name) {
        add(std::move(name), [](Arguments) -> LayoutValue { return make<T>(); });
    }
    void addResource(std::string name, ResourceFactory factory);

    // A property of every object of class T or derived from it, or of every value of type T.
    template <class T> void property(std::string name, std::function<void(T&, const LayoutValue&)> set) {
        properties.push_back({std::move(name),
                              [](const LayoutValue& target) {
                                  if constexpr (std::is_base_of_v<Object, T>)
                                      return target.object<T>() != nullptr;
                                  else
                                      return target.get<T>() != nullptr;
                              },
                              [set = std::move(set)](LayoutValue& target, const LayoutValue& value) {
                                  if constexpr (std::is_base_of_v<Object, T>)
                                      set(*target.object<T>(), value);
                                  else
                                      set(*target.get<T>(), value);
                              }});
    }

    // How a container of class T, or derived from it, takes the children that a layout gives it, where
    // not by addChild(): a scroller puts them into its content.
    template <class T> void childAdder(std::function<void(T&, const Ref<DisplayObject>&)> add) {
        adders.push_back(
            [add = std::move(add)](DisplayObjectContainer& container, const Ref<DisplayObject>& child) {
                auto* held = dynamic_cast<T*>(&container);
                if (held) add(*held, child);
                return held != nullptr;
            });
    }

    // Every class and resource kind, sorted.
    std::vector<std::string> names() const;

    // Null when there is none.
    const Factory* factory(std::string_view name) const;
    const ResourceFactory* resource(std::string_view name) const;

    // Whether the target has the property; a display object's own PropertyTable is asked last.
    bool hasProperty(const LayoutValue& target, std::string_view name) const;
    // Sets it and answers true, or answers false when the target has no such property. Throws
    // std::invalid_argument when the value does not suit the property.
    bool setProperty(LayoutValue& target, std::string_view name, const LayoutValue& value) const;

    // Through the latest adder for the container's class, else by addChild().
    void addChild(DisplayObjectContainer& container, const Ref<DisplayObject>& child) const;

private:
    using Adder = std::function<bool(DisplayObjectContainer& container, const Ref<DisplayObject>& child)>;

    struct Property {
        std::string name;
        std::function<bool(const LayoutValue& target)> appliesTo;
        std::function<void(LayoutValue& target, const LayoutValue& value)> set;
    };

    const Property* find(const LayoutValue& target, std::string_view name) const;

    std::map<std::string, Factory, std::less<>> factories;
    std::map<std::string, ResourceFactory, std::less<>> resources;
    std::vector<Property> properties;
    std::vector<Adder> adders;
};

}  // namespace zubrix
