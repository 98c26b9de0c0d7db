/*
 * Reads an XML description into a sorted map from names to regions of one texture. parse() hands
 * the parsed XML to read(), which checks each entry, converts it from pixels to points and stores
 * it through add(). The sorted order is what lets names() collect a prefix as one run, and
 * textures() builds on names().
 */
#include "platform/display/TextureAtlas.h"

#include <stdexcept>

#include "platform/display/Texture.h"
#include "platform/runtime/Xml.h"

namespace zubrix {

Ref<TextureAtlas> TextureAtlas::parse(Ref<Texture> texture, std::string_view xml) {
    return read(std::move(texture), Xml::parse(xml));
}

Ref<TextureAtlas> TextureAtlas::read(Ref<Texture> texture, const Xml& root) {
    if (root.name() != "TextureAtlas")
        throw std::runtime_error("a texture atlas must begin with <TextureAtlas>");
    auto atlas = make<TextureAtlas>(std::move(texture));
    // Read through the atlas because the parameter has been moved from. The limits come from the
    // pixel region, so a picture that is itself part of a larger GL texture is checked against its
    // own part.
    const double scale = atlas->texture_->scale();
    const double width = atlas->texture_->pixelRegion().width;
    const double height = atlas->texture_->pixelRegion().height;
    for (const Xml& sub : root.children("SubTexture")) {
        const std::string name = sub.attribute("name");
        if (name.empty()) throw std::runtime_error("a region of a texture atlas has no name");
        const Rectangle pixels{sub.number("x"), sub.number("y"), sub.number("width"), sub.number("height")};
        if (pixels.x < 0 || pixels.y < 0 || pixels.width < 0 || pixels.height < 0 || pixels.right() > width ||
            pixels.bottom() > height)
            throw std::runtime_error("the region \"" + name + "\" lies outside its texture atlas");
        std::optional<Rectangle> frame;
        // Without both sizes the region counts as untrimmed, and frameX and frameY are ignored.
        if (sub.hasAttribute("frameWidth") && sub.hasAttribute("frameHeight")) {
            frame = Rectangle{sub.number("frameX") / scale, sub.number("frameY") / scale,
                              sub.number("frameWidth") / scale, sub.number("frameHeight") / scale};
        }
        // Texture::region() takes points and multiplies by the scale again: x = 30 at scale 2
        // becomes 15 here and 30 pixels there.
        const Rectangle points{pixels.x / scale, pixels.y / scale, pixels.width / scale,
                               pixels.height / scale};
        atlas->add(name, Texture::region(atlas->texture_, points, frame));
    }
    return atlas;
}

std::string TextureAtlas::imagePathOf(std::string_view xml) {
    return Xml::parse(xml).attribute("imagePath");
}

Ref<Texture> TextureAtlas::texture(std::string_view name) const {
    const auto found = regions.find(name);
    return found == regions.end() ? nullptr : found->second;
}

std::vector<Ref<Texture>> TextureAtlas::textures(std::string_view prefix) const {
    std::vector<Ref<Texture>> found;
    // The names come from the same map, so the lookup always succeeds and the sorted order carries
    // over.
    for (const auto& name : names(prefix)) found.push_back(regions.find(name)->second);
    return found;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
    std::vector<std::string> found;
    // Names that share a prefix lie side by side, so the scan stops at the first that differs. The
    // order is by character: "walk10" comes before "walk2". An empty prefix yields every name.
    for (auto it = regions.lower_bound(prefix); it != regions.end() && it->first.starts_with(prefix); ++it)
        found.push_back(it->first);
    return found;
}

void TextureAtlas::add(const std::string& name, Ref<Texture> region) {
    // Replaces an earlier region of the same name, so among duplicates in a description the last
    // one wins.
    regions.insert_or_assign(name, std::move(region));
}

void TextureAtlas::remove(std::string_view name) {
    const auto found = regions.find(name);
    if (found != regions.end()) regions.erase(found);
}

void TextureAtlas::onDispose() {
    disposeAsOwner(*texture_);
    Object::onDispose();
}

}  // namespace zubrix
