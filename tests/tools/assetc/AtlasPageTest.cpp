/*
 * Checks how pictures are packed into one atlas page: their places, the border repeated around
 * each, the two text formats that describe the page, and the refusal of a picture that is too
 * large. The test pictures carry their own coordinates in their pixels, so a copied pixel can be
 * compared with its source. A region gives the place of the picture without its border, and
 * regions keep the order of the names passed in.
 */
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "assetc/AtlasPage.h"

namespace zubrix::assetc {
namespace {

// The first channel tells pictures apart and the next two hold the column and row, so a shifted,
// flipped or swapped copy cannot match. The casts wrap at 256, which the sides used here stay
// below.
Image filled(int width, int height, std::uint8_t shade) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* pixel = image.at(x, y);
            pixel[0] = shade;
            pixel[1] = static_cast<std::uint8_t>(x);
            pixel[2] = static_cast<std::uint8_t>(y);
            pixel[3] = 255;
        }
    return image;
}

TEST(AtlasPage, PacksPicturesWithoutOverlapsAndInsideThePage) {
    std::vector<std::string> names;
    std::vector<Image> pictures;
    for (int i = 0; i < 40; ++i) {
        names.push_back("p" + std::to_string(i));
        // Gives widths from 3 to 52 and heights from 2 to 38 in a fixed, uneven order; number 1,
        // for instance, is 10 by 15.
        pictures.push_back(filled(3 + (i * 7) % 50, 2 + (i * 13) % 37, static_cast<std::uint8_t>(i)));
    }
    const auto page = AtlasPage::pack(names, pictures);
    const auto& regions = page.regions();
    ASSERT_EQ(regions.size(), pictures.size());
    const int border = AtlasPage::EXTRUDE;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& a = regions[i];
        EXPECT_EQ(a.name, names[i]);
        EXPECT_EQ(a.width, pictures[i].width);
        EXPECT_EQ(a.height, pictures[i].height);
        EXPECT_GE(a.x - border, 0);
        EXPECT_GE(a.y - border, 0);
        EXPECT_LE(a.x + a.width + border, page.image().width);
        EXPECT_LE(a.y + a.height + border, page.image().height);
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const auto& b = regions[j];
            // Each box is grown by its border on both sides, and two are apart if they are
            // separate along one axis. Borders may touch but not overlap, as one picture's border
            // would then overwrite the other's.
            const bool apart =
                a.x + a.width + border <= b.x - border || b.x + b.width + border <= a.x - border ||
                a.y + a.height + border <= b.y - border || b.y + b.height + border <= a.y - border;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
        // Every picture arrives unchanged where its region says.
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                ASSERT_EQ(0, std::memcmp(page.image().at(a.x + x, a.y + y), pictures[i].at(x, y), 4))
                    << a.name;
    }
    // Sides are powers of two.
    EXPECT_EQ(page.image().width & (page.image().width - 1), 0);
    // A power of two has a single bit set, so taking one less clears it: 128 & 127 is 0, while 96
    // & 95 is 64.
    EXPECT_EQ(page.image().height & (page.image().height - 1), 0);
}

TEST(AtlasPage, RepeatsEdgePixelsIntoTheBorder) {
    const auto picture = filled(5, 4, 9);
    const auto page = AtlasPage::pack({"only"}, {picture});
    const auto& region = page.regions().front();
    const auto& image = page.image();
    // Every ring of the border is checked, not just the nearest. Without these copies, smooth
    // sampling at a picture's edge would blend in whatever lies next to it on the page.
    for (int d = 1; d <= AtlasPage::EXTRUDE; ++d) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(0, std::memcmp(image.at(region.x + x, region.y - d), picture.at(x, 0), 4));
            // The last row is 3, so 3 + d lies d rows below the picture; 4 + d does the same for
            // the columns.
            EXPECT_EQ(0, std::memcmp(image.at(region.x + x, region.y + 3 + d), picture.at(x, 3), 4));
        }
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(0, std::memcmp(image.at(region.x - d, region.y + y), picture.at(0, y), 4));
            EXPECT_EQ(0, std::memcmp(image.at(region.x + 4 + d, region.y + y), picture.at(4, y), 4));
        }
        // The corners belong to neither loop above; they repeat the corner pixel.
        EXPECT_EQ(0, std::memcmp(image.at(region.x - d, region.y - d), picture.at(0, 0), 4));
        EXPECT_EQ(0, std::memcmp(image.at(region.x + 4 + d, region.y + 3 + d), picture.at(4, 3), 4));
    }
}

TEST(AtlasPage, WritesBothAtlasFormats) {
    const auto page = AtlasPage::pack({"a", "b"}, {filled(10, 10, 1), filled(4, 6, 2)});
    const auto xml = page.xml("ui.png", "ui@");
    EXPECT_NE(xml.find("<TextureAtlas imagePath=\"ui.png\">"), std::string::npos);
    // The packer is free to choose the place, so it is read from the region; only the size, 4 by
    // 6, is known beforehand. The prefix goes before the name in the XML, while the skeleton
    // format has the bare name.
    const auto& b = page.regions()[1];
    EXPECT_NE(xml.find("<SubTexture name=\"ui@b\" x=\"" + std::to_string(b.x) + "\" y=\"" +
                       std::to_string(b.y) + "\" width=\"4\" height=\"6\" />"),
              std::string::npos)
        << xml;
    const auto text = page.skeletonAtlas("efx-star.png");
    // Everything before the first region entry is the page header.
    EXPECT_EQ(text.substr(0, text.find("region")), "efx-star.png\nsize " +
                                                       std::to_string(page.image().width) + " " +
                                                       std::to_string(page.image().height) + "\nscale 1\n");
    EXPECT_NE(text.find("region b " + std::to_string(b.x) + " " + std::to_string(b.y) + " 4 6\n"),
              std::string::npos);
}

TEST(AtlasPage, RefusesWhatCannotFit) {
    // The picture alone is as wide as a page may be, so its border on both sides takes it past the
    // limit.
    EXPECT_THROW(AtlasPage::pack({"huge"}, {Image(AtlasPage::MAX_SIDE, 8)}), std::length_error);
}

}  // namespace
}  // namespace zubrix::assetc
