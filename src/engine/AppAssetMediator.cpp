/*
 * Answers asset lookups by name. Single textures and XML are sought in the texture table first,
 * when one is set, and then in the shared asset manager; prefix lists, objects and byte arrays go
 * straight to the manager. External layouts are read from disk beside the file given to setFile().
 */
#include "engine/AppAssetMediator.h"

#include <filesystem>
#include <stdexcept>

#include "engine/FileListingHelper.h"
#include "engine/RsrcManager.h"
#include "platform/core/Callback.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

constexpr const char* PEX_SUFFIX = ".pex";

}  // namespace

Ref<Texture> AppAssetMediator::getTexture(std::string_view name) {
    if (textureCache_) {
        if (const auto found = textureCache_->textures.find(name); found != textureCache_->textures.end())
            return found->second;
    }
    return assets->texture(name);
}

std::vector<Ref<Texture>> AppAssetMediator::getTextures(std::string_view prefix) {
    return assets->textures(prefix);
}

std::optional<std::string> AppAssetMediator::getExternalData(std::string_view name) {
    if (!file_) throw std::runtime_error("Current Directory not found!");
    const auto folder = std::filesystem::path(*file_).parent_path().string();
    for (const auto& entry : Files::list(folder)) {
        // A file "menu.en.json" answers to the name "menu"; a folder of that name is passed over.
        if (entry.isFolder || FileListingHelper::stripPostfix(entry.name) != name) continue;
        return Files::readText(entry.path);
    }
    return std::nullopt;
}

Xml AppAssetMediator::getXml(std::string_view name) {
    if (textureCache_) {
        // The table's keys carry the suffix, so a request for "spark" looks up "spark.pex".
        const auto found = textureCache_->xmls.find(std::string(name) + PEX_SUFFIX);
        if (found != textureCache_->xmls.end()) return found->second;
    }
    // A name unknown to both sources gives an empty Xml, not an error.
    return assets->xml(name).value_or(Xml());
}

std::shared_ptr<const Json> AppAssetMediator::getObject(std::string_view name) {
    return assets->object(name);
}

std::shared_ptr<const Bytes> AppAssetMediator::getByteArray(std::string_view name) {
    return assets->byteArray(name);
}

void AppAssetMediator::getLayoutData(const std::string& name, LayoutCallback callback) {
    // An object already held is answered before this method returns, so the caller must be ready
    // for its callback to run inside the call.
    if (auto held = assets->object(name)) return call(callback, std::move(held));
    RsrcManager::getInstance().loadLayoutData(
        std::string(LAYOUT_FOLDER) + name + ".json",
        [callback = std::move(callback)](Ref<const Json> layout, bool failed) {
            call(callback, failed ? nullptr : std::shared_ptr<const Json>(std::move(layout)));
        });
}

}  // namespace zubrix
