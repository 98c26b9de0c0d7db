/*
 * Supplies in-memory assets and a ready LayoutBuilder to layout tests, so that a test can fill a
 * table, build a layout from text and inspect the tree it gets. BuilderTest shares one TableAssets
 * with its builder, and lookups reach the tables through the overridden getters. The free
 * functions at the end read the resulting containers.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix::testing {

// Assets held in tables, as the app's caches would hand them out.
struct TableAssets : AssetMediator {
    // std::less<> lets find take a string_view directly, without building a std::string for the
    // lookup.
    std::map<std::string, Ref<Texture>, std::less<>> textures;
    std::map<std::string, std::string, std::less<>> layouts;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> objects;
    std::map<std::string, std::string, std::less<>> xml;
    std::vector<std::string> externalRequests;

    Ref<Texture> getTexture(std::string_view name) override {
        const auto found = textures.find(name);
        return found == textures.end() ? nullptr : found->second;
    }
    // Walks the map, so textures come out in the string order of their names: atlas@frame_1 before
    // atlas@frame_2, with an atlas@frame_10 between them.
    std::vector<Ref<Texture>> getTextures(std::string_view prefix) override {
        std::vector<Ref<Texture>> found;
        for (const auto& [name, texture] : textures) {
            if (name.starts_with(prefix)) found.push_back(texture);
        }
        return found;
    }
    std::optional<std::string> getExternalData(std::string_view name) override {
        // Logged before the lookup, so a request for a missing name is recorded too.
        externalRequests.emplace_back(name);
        const auto found = layouts.find(name);
        return found == layouts.end() ? std::nullopt : std::optional(found->second);
    }
    Xml getXml(std::string_view name) override {
        const auto found = xml.find(name);
        return found == xml.end() ? Xml() : Xml::parse(found->second);
    }
    std::shared_ptr<const Json> getObject(std::string_view name) override {
        const auto found = objects.find(name);
        return found == objects.end() ? nullptr : found->second;
    }
    std::shared_ptr<const Bytes> getByteArray(std::string_view) override { return nullptr; }
};

// A real GL context for the textures, a builder over table assets, and a log that test classes write to.
struct BuilderTest : OffscreenWindowTest {
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        assets->textures["atlas@button"] = Texture::empty(40, 20);
        assets->textures["atlas@frame_1"] = Texture::empty(8, 8);
        assets->textures["atlas@frame_2"] = Texture::empty(8, 8);
    }

    // Must stay declared before builder: members are initialised in this order and builder takes
    // this pointer.
    std::shared_ptr<TableAssets> assets = std::make_shared<TableAssets>();
    LayoutBuilder builder{assets};
};

// The reference cast throws std::bad_cast if the object is not a container. The result refers into
// the object, so the caller must keep that alive.
inline const DisplayObjectContainer& containerOf(const Ref<DisplayObject>& object) {
    return dynamic_cast<const DisplayObjectContainer&>(*object);
}

inline std::vector<std::string> childNames(const Ref<DisplayObject>& object) {
    std::vector<std::string> names;
    for (const auto& child : containerOf(object).children()) names.push_back(child->name());
    return names;
}

}  // namespace zubrix::testing
