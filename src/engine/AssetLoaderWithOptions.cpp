/*
 * Sorts incoming addresses between two routes into the shared asset manager: pictures that have a
 * scale in the options are loaded and registered as textures on the spot, and the rest is queued
 * there. The options are read once, in the constructor, and stay an empty object if that fails.
 * enqueue() decodes each address, walks folders by calling itself and hands single files to
 * enqueueFile(), which asks getTextureOptions() for the scale.
 */
#include "engine/AssetLoaderWithOptions.h"

#include <exception>
#include <regex>

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" that is not followed by two hexadecimal digits stays as it is.
std::string percentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%4" at the very end is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // For "%20" this is 2 * 16 + 0 = 32, a space. The result is not scanned again, so
                // "%2541" gives "%41".
                decoded += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step passes the "%".
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// The comparison is case-sensitive: "a.PNG" does not count as a picture here and is queued without
// a scale.
bool isPicture(const std::string& path) {
    return path.ends_with(".png") || path.ends_with(".jpg");
}

std::optional<double> scaleOf(const Json& option) {
    if (!option.is_object()) return std::nullopt;
    const auto scale = option.find("scale");
    if (scale == option.end() || !scale->is_number()) return std::nullopt;
    return scale->get<double>();
}

}  // namespace

AssetLoaderWithOptions::AssetLoaderWithOptions(Ref<AssetManager> assets, std::string workspace)
    : assets(std::move(assets)),
      workspace(std::move(workspace)),
      options_(std::make_shared<Json>(Json::object())) {
    loadOptions();
}

void AssetLoaderWithOptions::loadOptions() {
    const auto path = Files::resolve(workspace, OPTIONS_FILE);
    if (!path || !Files::isFile(*path)) return;
    try {
        auto parsed = Json::parse(Files::readText(*path));
        // JSON of another kind, such as an array, leaves the empty object in place, so options_
        // can be searched by key without a check.
        if (parsed.is_object()) *options_ = std::move(parsed);
    } catch (const std::exception& error) {
        trace(std::string("[AssetLoaderWithOptions] ") + OPTIONS_FILE + ": " + error.what());
    }
}

std::optional<AssetLoaderWithOptions::TextureOptions> AssetLoaderWithOptions::getTextureOptions(
    const std::string& url) const {
    for (const auto& [pattern, option] : options_->items()) {
        try {
            if (!std::regex_search(url, std::regex(pattern))) continue;
        } catch (const std::regex_error&) {
            // One malformed pattern costs only its own entry; the search goes on with the next
            // key.
            continue;
        }
        // A matching key whose value has no numeric "scale" does not end the search, so a later
        // match or the default can still supply one.
        if (const auto scale = scaleOf(option)) return TextureOptions{*scale};
    }
    if (const auto fallback = options_->find(DEFAULT_OPTION); fallback != options_->end()) {
        if (const auto scale = scaleOf(*fallback)) return TextureOptions{*scale};
    }
    return std::nullopt;
}

void AssetLoaderWithOptions::enqueue(const std::vector<std::string>& items) {
    for (const auto& item : items) {
        const auto path = percentDecoded(item);
        if (Files::isFolder(path)) {
            std::vector<std::string> inside;
            for (const auto& entry : Files::list(path)) inside.push_back(entry.path);
            enqueue(inside);
        } else if (Files::isFile(path)) {
            enqueueFile(path);
        } else {
            // What is neither a folder nor a file on disk is left to the asset manager, in decoded
            // form.
            assets->enqueue(path);
        }
    }
}

void AssetLoaderWithOptions::enqueueFile(const std::string& path) {
    const auto options = isPicture(path) ? getTextureOptions(path) : std::nullopt;
    if (!options) return assets->enqueue(path);
    // This route bypasses the queue, so the texture has to be registered under the name that
    // nameOf() derives from the path.
    assets->addTexture(AssetManager::nameOf(path), Texture::fromBitmap(Bitmap::load(path), options->scale));
}

}  // namespace zubrix
