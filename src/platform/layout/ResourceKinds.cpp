/*
 * Registers the layout classes that stand for assets or data: textures, sliced textures, texture
 * lists, XML, JSON objects and list data. Each factory receives its element as JSON with the asset
 * mediator, reads its fields through fieldOf() and returns a LayoutValue. A field of the wrong
 * shape throws std::invalid_argument, while a single asset that comes back null throws
 * std::runtime_error with its name. The sliced kinds first fetch their texture, then check the
 * ratios, and only then compute the slices.
 */
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/display/Texture.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/SlicedTexture.h"
#include "platform/layout/StandardClasses.h"

namespace zubrix {
namespace {

// A resource's field, written in its "params" or beside them; null when absent.
const Json* fieldOf(const Json& element, const char* key) {
    // "params" wins when both places hold the key; a "params" that is no object is passed over.
    if (const auto params = element.find("params"); params != element.end() && params->is_object()) {
        if (const auto found = params->find(key); found != params->end()) return &*found;
    }
    const auto found = element.find(key);
    return found == element.end() ? nullptr : &*found;
}

const std::string& textField(const Json& element, const char* key) {
    const Json* field = fieldOf(element, key);
    if (!field || !field->is_string()) throw std::invalid_argument(fmt::format("\"{}\" is no text", key));
    // The reference points into the element itself, so it lives only as long as the parsed layout
    // does.
    return field->get_ref<const std::string&>();
}

Ref<Texture> textureOf(const Json& element, AssetMediator& assets) {
    const auto& name = textField(element, "textureName");
    auto texture = assets.getTexture(name);
    // Stops here, so that the slicing code, which dereferences the texture, gets one that exists.
    if (!texture) throw std::runtime_error("Texture " + name + " not found");
    return texture;
}

// "scaleRatio": `count` fractions, then whatever else the kind allows.
std::vector<double> ratiosOf(const Json& element, std::size_t count) {
    const Json* found = fieldOf(element, "scaleRatio");
    // Longer arrays pass, because a 3-slice may carry its direction as a third entry.
    if (!found || !found->is_array() || found->size() < count)
        throw std::invalid_argument(fmt::format("\"scaleRatio\" is no array of {} numbers", count));
    std::vector<double> ratios;
    for (std::size_t index = 0; index < count; ++index) {
        const Json& ratio = (*found)[index];
        if (!ratio.is_number()) throw std::invalid_argument("\"scaleRatio\" holds no number");
        ratios.push_back(ratio.get<double>());
    }
    return ratios;
}

SlicedTexture::Direction directionOf(const Json& element) {
    // Dereferences without a check: ratiosOf() must have accepted the same element first.
    const Json& ratios = *fieldOf(element, "scaleRatio");
    // Two fractions alone, as in [0.3, 0.4], mean a horizontal slice.
    if (ratios.size() < 3) return SlicedTexture::Direction::Horizontal;
    const Json& direction = ratios[2];
    // Comparing JSON with a text is false for any other type, so a number here reaches the throw
    // below.
    if (direction == "horizontal") return SlicedTexture::Direction::Horizontal;
    if (direction == "vertical") return SlicedTexture::Direction::Vertical;
    throw std::invalid_argument("a 3-slice direction is \"horizontal\" or \"vertical\"");
}

}  // namespace

void addResourceKinds(ClassRegistry& classes) {
    classes.addResource("display.Texture", [](const Json& element, AssetMediator& assets) -> LayoutValue {
        return textureOf(element, assets);
    });
    classes.addResource(
        "display.ThreeSliceTexture", [](const Json& element, AssetMediator& assets) -> LayoutValue {
            auto texture = textureOf(element, assets);
            const auto ratios = ratiosOf(element, 2);
            // ratiosOf() has already run above, as directionOf() needs.
            return SlicedTexture::threeSlice(std::move(texture), ratios[0], ratios[1], directionOf(element));
        });
    classes.addResource("display.NineSliceTexture",
                        [](const Json& element, AssetMediator& assets) -> LayoutValue {
                            auto texture = textureOf(element, assets);
                            const auto r = ratiosOf(element, 4);
                            // The four fractions are x, y, width and height of the centre, in that
                            // order.
                            return SlicedTexture::nineSlice(std::move(texture), {r[0], r[1], r[2], r[3]});
                        });
    classes.addResource("display.TextureList", [](const Json& element, AssetMediator& assets) -> LayoutValue {
        // The list is passed on as it comes; no check for an empty one is made here.
        return assets.getTextures(textField(element, "value"));
    });
    classes.addResource("XML", [](const Json& element, AssetMediator& assets) -> LayoutValue {
        const auto& name = textField(element, "name");
        auto xml = assets.getXml(name);
        if (!xml) throw std::runtime_error("XML " + name + " not found");
        return xml;
    });
    classes.addResource("Object", [](const Json& element, AssetMediator& assets) -> LayoutValue {
        const auto& name = textField(element, "name");
        auto object = assets.getObject(name);
        if (!object) throw std::runtime_error("Object " + name + " not found");
        return object;
    });
    classes.addResource("controls.ListData", [](const Json& element, AssetMediator&) -> LayoutValue {
        const Json* found = fieldOf(element, "data");
        if (!found || !found->is_array()) throw std::invalid_argument("\"data\" is no array");
        // Copies the array, so the list data does not depend on the layout staying alive.
        return std::make_shared<const Json>(*found);
    });
}

}  // namespace zubrix
