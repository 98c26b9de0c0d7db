#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/runtime/Xml.h"

namespace zubrix {

class Texture;

// Where layouts, and the widgets that they place, find their assets by name. The app implements it over
// its caches; nothing here loads: an asset that is not at hand is absent.
class AssetMediator {
public:
    virtual ~AssetMediator() = default;

    // An atlas name, "@" and a texture name, or a plain texture name. Null when absent.
    virtual Ref<Texture> getTexture(std::string_view name) = 0;
    // Every texture whose name begins with the prefix, possibly none.
    virtual std::vector<Ref<Texture>> getTextures(std::string_view prefix = {}) = 0;
    // The text of another layout, for inlining.
    virtual std::optional<std::string> getExternalData(std::string_view name) = 0;
    // No element when absent.
    virtual Xml getXml(std::string_view name) = 0;
    // A parsed JSON asset; null when absent.
    virtual std::shared_ptr<const Json> getObject(std::string_view name) = 0;
    // Null when absent.
    virtual std::shared_ptr<const Bytes> getByteArray(std::string_view name) = 0;
};

}  // namespace zubrix
