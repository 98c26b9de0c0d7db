#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "assetc/Image.h"
#include "assetc/SvgShared.h"

namespace zubrix::assetc {

// One picture of an SVG file: a whole file whose root has a size, or one <svg id> child of a sheet.
struct Picture {
    using Box = std::array<double, 4>;  // x, y, width, height

    std::string name;
    int width = 0;
    int height = 0;
    std::optional<Box> grid;  // data-grid: the 9-slice centre
    std::optional<Box> tile;  // data-tile: the repeating part, the whole picture when it names none
    std::string document;     // a standalone SVG document, the shared definitions included

    // Straight alpha. Throws AssetError naming the file when the document cannot be drawn.
    Image render(const std::string& file, const SvgShared& shared) const;
};

// The pictures of one file whose wording has been filled in. Throws AssetError naming the file for
// anything but SVG, a sheet child without id, width or height, or a name unfit for a file.
std::vector<Picture> readPictures(const std::string& file, const std::string& source,
                                  const SvgShared& shared);

}  // namespace zubrix::assetc
