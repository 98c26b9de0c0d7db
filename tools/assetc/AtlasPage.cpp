/*
 * Packs pictures into one page and describes the page as XML or as skeleton atlas text. The static
 * pack() finds a page size by trial, copies each picture with its border and records a region for
 * it. The two writers then only read those regions, so both describe the same layout.
 */
#include "assetc/AtlasPage.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>
#include <stb_rect_pack.h>

namespace zubrix::assetc {
namespace {

// For example 70 gives 128, 64 stays 64, and anything below 2 gives 1.
int powerOfTwoAtLeast(int value) {
    int side = 1;
    while (side < value) side *= 2;
    return side;
}

// Places every cell or reports failure. With as many nodes as the page is wide, the packer does
// not have to round widths. It restores the order of the cells, so cells[i] still belongs to
// picture i.
bool tryPack(int width, int height, std::vector<stbrp_rect>& cells) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), width);
    return stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size())) == 1;
}

}  // namespace

AtlasPage AtlasPage::pack(const std::vector<std::string>& names, const std::vector<Image>& pictures) {
    std::vector<stbrp_rect> cells(pictures.size());
    // Starting from 1 keeps the page at least one pixel wide and high even without pictures.
    int widest = 1;
    int tallest = 1;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        cells[i].id = static_cast<int>(i);
        // The border lies on both sides: a picture 60 pixels wide takes a cell of 64.
        cells[i].w = pictures[i].width + 2 * EXTRUDE;
        cells[i].h = pictures[i].height + 2 * EXTRUDE;
        widest = std::max(widest, cells[i].w);
        tallest = std::max(tallest, cells[i].h);
    }
    int width = powerOfTwoAtLeast(widest);
    int height = powerOfTwoAtLeast(tallest);
    // Doubles the shorter side until everything fits, the width first when both are equal: 128x64,
    // 128x128, 256x128. A side already beyond the limit is not tried; the other side grows until
    // the throw is reached.
    while (width > MAX_SIDE || height > MAX_SIDE || !tryPack(width, height, cells)) {
        if (width >= MAX_SIDE && height >= MAX_SIDE)
            throw std::length_error(fmt::format("the pictures do not fit into {0} x {0} pixels", MAX_SIDE));
        (width <= height && width < MAX_SIDE ? width : height) *= 2;
    }

    AtlasPage page;
    page.image_ = Image(width, height);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& picture = pictures[i];
        const int left = cells[i].x + EXTRUDE;
        const int top = cells[i].y + EXTRUDE;
        for (int y = -EXTRUDE; y < picture.height + EXTRUDE; ++y) {
            // Rows outside the picture read its nearest edge row: with height 10, rows -2 and -1
            // copy row 0, and rows 10 and 11 copy row 9.
            const int sourceY = std::clamp(y, 0, picture.height - 1);
            for (int x = -EXTRUDE; x < picture.width + EXTRUDE; ++x) {
                const int sourceX = std::clamp(x, 0, picture.width - 1);
                std::copy_n(picture.at(sourceX, sourceY), Image::BYTES_PER_PIXEL,
                            page.image_.at(left + x, top + y));
            }
        }
        page.regions_.push_back({names[i], left, top, picture.width, picture.height});
    }
    return page;
}

std::string AtlasPage::xml(const std::string& imagePath, const std::string& prefix) const {
    pugi::xml_document document;
    auto atlas = document.append_child("TextureAtlas");
    atlas.append_attribute("imagePath") = imagePath.c_str();
    for (const auto& region : regions_) {
        auto texture = atlas.append_child("SubTexture");
        // pugixml copies the value, so the temporary string may end with this statement.
        texture.append_attribute("name") = (prefix + region.name).c_str();
        texture.append_attribute("x") = region.x;
        texture.append_attribute("y") = region.y;
        texture.append_attribute("width") = region.width;
        texture.append_attribute("height") = region.height;
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default);
    return std::move(out).str();
}

// A picture "hero" of 60 by 40 in the page's corner gives "region hero 2 2 60 40".
std::string AtlasPage::skeletonAtlas(const std::string& imagePath) const {
    std::string text = fmt::format("{}\nsize {} {}\nscale 1\n", imagePath, image_.width, image_.height);
    for (const auto& region : regions_)
        text += fmt::format("region {} {} {} {} {}\n", region.name, region.x, region.y, region.width,
                            region.height);
    return text;
}

}  // namespace zubrix::assetc
