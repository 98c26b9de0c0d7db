#pragma once

#include <string>
#include <vector>

#include "assetc/Image.h"

namespace zubrix::assetc {

// Pictures packed into one page: unrotated, untrimmed, each with its edge pixels repeated EXTRUDE
// pixels outwards, so that filtering at a region's border never reads a neighbour.
class AtlasPage {
public:
    static constexpr int EXTRUDE = 2;
    static constexpr int MAX_SIDE = 4096;

    struct Region {
        std::string name;
        int x = 0;  // of the picture itself, inside its extruded border
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Chooses the smallest page of power-of-two sides that holds every picture. Throws
    // std::length_error when MAX_SIDE does not suffice.
    static AtlasPage pack(const std::vector<std::string>& names, const std::vector<Image>& pictures);

    const Image& image() const { return image_; }
    const std::vector<Region>& regions() const { return regions_; }

    // <TextureAtlas imagePath> with a <SubTexture name x y width height/> a region, each name led by
    // the prefix.
    std::string xml(const std::string& imagePath, const std::string& prefix) const;
    // The skeleton atlas text: the page's image name, its size and scale, then a line a region.
    std::string skeletonAtlas(const std::string& imagePath) const;

private:
    Image image_;
    std::vector<Region> regions_;
};

}  // namespace zubrix::assetc
