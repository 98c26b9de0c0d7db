#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace zubrix::assetc {

class TextTable;

// What the pictures, skeletons and layouts of a build provide, for the layouts to be expanded and checked
// against.
struct Catalog {
    struct Texture {
        int width = 0;
        int height = 0;
        std::optional<std::array<double, 4>> grid;
        std::optional<std::array<double, 4>> tile;
    };

    // By the name that layouts write: "ATLAS@PICTURE" for a region, "PICTURE" for png/PICTURE.png.
    std::map<std::string, Texture> textures;
    // Every packaged file by its path inside its tree: texture names with a point are such paths.
    std::set<std::string> files;
    // Skeleton name to its animations.
    std::map<std::string, std::set<std::string>> skeletons;
    // By the file name up to its first ".".
    std::set<std::string> layouts;
    const TextTable* texts = nullptr;

    // A texture name without an atlas but with a point names a file by its path.
    static bool isPath(const std::string& name) {
        const auto at = name.find('@');
        return (at == std::string::npos || at == 0) && name.find('.') != std::string::npos;
    }
};

}  // namespace zubrix::assetc
