#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Owned.h"

namespace zubrix {

class Texture;
class Xml;

// Named regions of one texture, read from
// <TextureAtlas imagePath="..."><SubTexture name x y width height [frameX frameY frameWidth frameHeight]/>.
// Coordinates are in pixels of the picture, as the atlas tools write them.
class TextureAtlas : public Object {
    // Only its owner frees it (Owned, disposeAsOwner); see platform/core/Owned.h.
    using Object::dispose;

public:
    explicit TextureAtlas(Ref<Texture> texture) : texture_(std::move(texture)) {}

    // Throws std::runtime_error for a description that is not such an atlas or names a region outside the
    // picture.
    static Ref<TextureAtlas> parse(Ref<Texture> texture, std::string_view xml);
    static Ref<TextureAtlas> read(Ref<Texture> texture, const Xml& description);
    // The imagePath of a description, to find its picture before parsing.
    static std::string imagePathOf(std::string_view xml);

    const Ref<Texture>& texture() const { return texture_; }
    // Null when there is none of that name.
    Ref<Texture> texture(std::string_view name) const;
    // Those whose names begin with `prefix`, sorted by name (frames of an animation).
    std::vector<Ref<Texture>> textures(std::string_view prefix = {}) const;
    std::vector<std::string> names(std::string_view prefix = {}) const;
    void add(const std::string& name, Ref<Texture> region);
    void remove(std::string_view name);

protected:
    // Disposes the picture.
    void onDispose() override;

private:
    Ref<Texture> texture_;
    std::map<std::string, Ref<Texture>, std::less<>> regions;
};

}  // namespace zubrix
