/*
 * Reads SVG sources into pictures, checks their names, sizes and grids, and renders some to
 * compare single pixels. Definitions and style that several files share travel in an SvgShared,
 * which goes both to readPictures() and to render(). A source is either a sheet of named inner
 * pictures or one whole picture, and an unfit one must raise an AssetError that names its file.
 */
#include <gtest/gtest.h>

#include "assetc/AssetError.h"
#include "assetc/Picture.h"

namespace zubrix::assetc {
namespace {

std::array<int, 4> rgba(const Image& image, int x, int y) {
    const auto* pixel = image.at(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// With a single stop the gradient paints a flat green, so one pixel is enough to prove that it was
// found.
SvgShared sharedFixture() {
    SvgShared shared;
    shared.addDefinitions(
        "shared/paint.svg",
        R"(<svg><linearGradient id="flat"><stop offset="0" stop-color="#00FF00"/></linearGradient></svg>)");
    shared.css = ".blue { fill: #0000FF; }";
    return shared;
}

TEST(Picture, SplitsASheetWhosePicturesShareDefinitionsAndStyle) {
    const auto shared = sharedFixture();
    // Each picture takes its paint from elsewhere: red uses a shape from the sheet's own defs,
    // green a gradient from the shared definitions, blue a class from the shared style.
    const auto pictures = readPictures("atlas/ui/sheet.svg", R"svg(<svg>
        <defs><rect id="box" width="8" height="8"/></defs>
        <svg id="red" width="8" height="6" data-grid="1 2 3 4"><use href="#box" fill="#FF0000"/></svg>
        <svg id="green" width="8" height="8" data-tile=""><rect width="8" height="8" fill="url(#flat)"/></svg>
        <svg id="blue" width="4.5px" height="4"><rect class="blue" width="8" height="8"/></svg>
      </svg>)svg",
                                       shared);
    ASSERT_EQ(pictures.size(), 3U);
    EXPECT_EQ(pictures[0].name, "red");
    EXPECT_EQ(pictures[0].height, 6);
    EXPECT_EQ(pictures[0].grid, (Picture::Box{1, 2, 3, 4}));
    EXPECT_FALSE(pictures[0].tile);
    // An empty data-tile stands for the whole picture, here 8 by 8.
    EXPECT_EQ(pictures[1].tile, (Picture::Box{0, 0, 8, 8}));
    EXPECT_EQ(pictures[2].width, 5);  // a fraction of a pixel rounds up

    EXPECT_EQ(rgba(pictures[0].render("sheet.svg", shared), 3, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(rgba(pictures[1].render("sheet.svg", shared), 3, 3), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(rgba(pictures[2].render("sheet.svg", shared), 1, 1), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST(Picture, AWholeFileIsOnePictureWithStraightAlpha) {
    const auto pictures = readPictures(
        "png/glass.svg",
        R"(<svg width="4" height="4"><rect width="4" height="4" fill="#FF8000" fill-opacity="0.5"/></svg>)",
        SvgShared{});
    ASSERT_EQ(pictures.size(), 1U);
    // Without an id the name comes from the file name, less its folder and extension.
    EXPECT_EQ(pictures[0].name, "glass");
    const auto pixel = rgba(pictures[0].render("png/glass.svg", SvgShared{}), 2, 2);
    // Half-transparent red stays at 255, where colours multiplied by alpha would give about 128.
    // The tolerances below leave room for rounding.
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_NEAR(pixel[3], 128, 1);
}

TEST(Picture, FaultsNameTheFile) {
    const char* broken[] = {
        "<svg><svg width='4' height='4'/></svg>",                 // no id
        "<svg><svg id='a' height='4'/></svg>",                    // no width
        "<svg><svg id='has space' width='4' height='4'/></svg>",  // unfit for a name
        "<svg><rect/></svg>",                                     // neither picture nor sheet
        "<svg><svg id='a' width='4' height='4' data-grid='1 2'/></svg>",
        "<svg width='4'",
        "<html/>",
    };
    for (const char* source : broken) {
        try {
            // Reading alone must find the fault; render() is not called here.
            readPictures("atlas/ui/bad.svg", source, SvgShared{});
            ADD_FAILURE() << source;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), "atlas/ui/bad.svg") << source;
        }
    }
}

}  // namespace
}  // namespace zubrix::assetc
