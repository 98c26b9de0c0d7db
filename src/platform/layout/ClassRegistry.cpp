/*
 * Answers what a layout's names stand for, and applies properties and children to the objects made
 * from them. Classes and resource kinds sit in maps where a later entry replaces an earlier one,
 * while properties and child adders sit in lists searched from the newest back. A registered
 * property wins over the display object's own table, and a registered adder wins over plain
 * addChild().
 */
#include "platform/layout/ClassRegistry.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Texture.h"

namespace zubrix {

void ClassRegistry::add(std::string name, Factory factory) {
    factories.insert_or_assign(std::move(name), std::move(factory));
}

void ClassRegistry::addResource(std::string name, ResourceFactory factory) {
    resources.insert_or_assign(std::move(name), std::move(factory));
}

std::vector<std::string> ClassRegistry::names() const {
    // The two maps are independent, so a name used in both appears twice.
    std::vector<std::string> all;
    for (const auto& [name, factory] : factories) all.push_back(name);
    for (const auto& [name, resource] : resources) all.push_back(name);
    std::sort(all.begin(), all.end());
    return all;
}

const ClassRegistry::Factory* ClassRegistry::factory(std::string_view name) const {
    const auto found = factories.find(name);
    // The pointer leads into the map: other additions leave it valid, and registering the same
    // name again changes the factory behind it.
    return found == factories.end() ? nullptr : &found->second;
}

const ClassRegistry::ResourceFactory* ClassRegistry::resource(std::string_view name) const {
    const auto found = resources.find(name);
    return found == resources.end() ? nullptr : &found->second;
}

const ClassRegistry::Property* ClassRegistry::find(const LayoutValue& target, std::string_view name) const {
    // Recency decides, not how specific the class is: a property added later for a base class
    // hides an earlier one of that name for a derived class. The result points into a vector, so
    // it must not be kept across a new registration.
    for (auto property = properties.rbegin(); property != properties.rend(); ++property) {
        if (property->name == name && property->appliesTo(target)) return &*property;
    }
    return nullptr;
}

bool ClassRegistry::hasProperty(const LayoutValue& target, std::string_view name) const {
    if (find(target, name)) return true;
    const auto object = target.object<DisplayObject>();
    return object && object->properties().typeOf(name);
}

bool ClassRegistry::setProperty(LayoutValue& target, std::string_view name, const LayoutValue& value) const {
    if (const auto* property = find(target, name)) {
        property->set(target, value);
        return true;
    }
    const auto object = target.object<DisplayObject>();
    if (!object) return false;
    const auto type = object->properties().typeOf(name);
    if (!type) return false;
    // The table's declared type picks the conversion, so the value is read as what the property
    // holds rather than as what the layout happened to write.
    switch (*type) {
        case PropertyType::Number: return object->setProperty(name, value.number());
        case PropertyType::Boolean: return object->setProperty(name, value.boolean());
        case PropertyType::Text: return object->setProperty(name, value.text());
        case PropertyType::Texture: return object->setProperty(name, value.nullable<Texture>("a texture"));
    }
    return false;
}

void ClassRegistry::addChild(DisplayObjectContainer& container, const Ref<DisplayObject>& child) const {
    for (auto adder = adders.rbegin(); adder != adders.rend(); ++adder) {
        // An adder answers false for a container that is not of its class, and the search goes on.
        if ((*adder)(container, child)) return;
    }
    container.addChild(child);
}

}  // namespace zubrix
