#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zubrix::assetc {

// The presets of the layout shorthand and the palette: {"palette": {NAME: "#RRGGBB"}, "presets": {NAME:
// ELEMENT}}. A preset is an element that may itself be of a preset.
class Presets {
public:
    Presets();
    ~Presets();
    Presets(Presets&&) noexcept;
    Presets& operator=(Presets&&) noexcept;

    // Throws AssetError naming the file for bad JSON, a bad colour or a preset that is not an object.
    void read(const std::string& file, const std::string& source);

    // Null when there is no such preset.
    const nlohmann::json* preset(const std::string& name) const;
    // "#RRGGBB" or a palette name, as 0xRRGGBB. Throws std::invalid_argument otherwise.
    std::uint32_t colour(const std::string& text) const;

private:
    std::unique_ptr<nlohmann::json> presets;
    std::map<std::string, std::uint32_t> palette;
};

}  // namespace zubrix::assetc
