#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextureTable.h"
#include "platform/layout/AssetMediator.h"

namespace zubrix {

class AssetManager;

// The app's assets by name, for layouts and widgets: first the table of the layout being built, then the
// shared asset manager. External layouts are the files of the layout folder.
//
// The table is set for exactly one build, which runs synchronously, so between builds only the asset
// manager answers.
class AppAssetMediator : public AssetMediator {
public:
    using LayoutCallback = std::function<void(std::shared_ptr<const Json> layout)>;

    static constexpr const char* LAYOUT_FOLDER = "rsrc/json/";

    explicit AppAssetMediator(Ref<AssetManager> assets) : assets(std::move(assets)) {}

    Ref<Texture> getTexture(std::string_view name) override;
    // The asset manager's alone.
    std::vector<Ref<Texture>> getTextures(std::string_view prefix = {}) override;
    // The text of the first file of the layout folder, in name order, whose name before its first "." is
    // `name`; none when no file matches. Throws "Current Directory not found!" without a layout file.
    std::optional<std::string> getExternalData(std::string_view name) override;
    // The table's configuration under name + ".pex", else the asset manager's XML.
    Xml getXml(std::string_view name) override;
    std::shared_ptr<const Json> getObject(std::string_view name) override;
    std::shared_ptr<const Bytes> getByteArray(std::string_view name) override;

    void setTextureCache(std::shared_ptr<const TextureTable> table) { textureCache_ = std::move(table); }
    void clearTextureCache() { textureCache_ = nullptr; }
    const std::shared_ptr<const TextureTable>& textureCache() const { return textureCache_; }

    // The asset manager's object of the name at once, else "rsrc/json/" + name + ".json" through the
    // resource loader; null when that cannot be had.
    void getLayoutData(const std::string& name, LayoutCallback callback);

    // A file in the layout folder; the folder that holds it is searched for external layouts.
    const std::optional<std::string>& file() const { return file_; }
    void setFile(std::optional<std::string> file) { file_ = std::move(file); }

private:
    Ref<AssetManager> assets;
    std::shared_ptr<const TextureTable> textureCache_;
    std::optional<std::string> file_;
};

}  // namespace zubrix
