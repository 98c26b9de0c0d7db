#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zubrix::assetc {

class Presets;
struct Catalog;

// Turns the layout shorthand into the packaged layout format: {"layout": ROOT, "version": "2.0"}, each
// element with "cls", "params", "constructorParams", "customParams", "children" and the tween and effect
// data. The natural size and the grids of a picture come from the catalog.
class LayoutExpander {
public:
    LayoutExpander(const Presets& presets, const Catalog& catalog) : presets(presets), catalog(catalog) {}

    // Throws AssetError naming the file and the element for an unknown preset, a bad value, arithmetic
    // over an unknown size or argument, or keys that the element's kind cannot take.
    nlohmann::json expand(const std::string& file, const nlohmann::json& source) const;

private:
    const Presets& presets;
    const Catalog& catalog;
};

}  // namespace zubrix::assetc
