#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class AssetManager;

// Hands files to the shared asset manager with the texture scale that their address selects, from the
// options file "settings/texture_options.json" of a workspace folder: an object whose keys are regular
// expressions over addresses and whose values carry a number "scale"; "default_option" is the fallback.
class AssetLoaderWithOptions {
public:
    struct TextureOptions {
        double scale = 1;
    };

    static constexpr const char* OPTIONS_FILE = "settings/texture_options.json";
    static constexpr const char* DEFAULT_OPTION = "default_option";

    // Reads the options at once. A missing or unreadable file, or one that is no JSON object, gives none.
    AssetLoaderWithOptions(Ref<AssetManager> assets, std::string workspace);

    // The first key, in name order, that matches anywhere in the address; else "default_option"; else none.
    // A key that is no valid pattern matches nothing.
    std::optional<TextureOptions> getTextureOptions(const std::string& url) const;

    // Files and folders (their files, folders within included), by address, percent-encoded or not. A
    // picture for which the options give a scale becomes a texture of that scale at once; everything else
    // joins the asset manager's queue.
    void enqueue(const std::vector<std::string>& items);

    const Json& options() const { return *options_; }

private:
    void loadOptions();
    void enqueueFile(const std::string& path);

    Ref<AssetManager> assets;
    std::string workspace;
    std::shared_ptr<Json> options_;
};

}  // namespace zubrix
