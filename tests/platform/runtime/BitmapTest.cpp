/*
 * Tests pictures held as pixels: reading and writing them, PNG files there and back, JPEG
 * decoding, and the refusal of damaged or oversized input. Pixel values are 0xAARRGGBB numbers,
 * while the bytes in memory run red, green, blue, alpha. A small sample with several alpha values
 * serves the PNG tests, and JPEG input is made through SDL_image.
 */
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "platform/core/Services.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

struct BitmapTest : testing::Test {
    void TearDown() override { resetServices(); }

    static Bitmap sample() {
        Bitmap bitmap(5, 3, 0xFF102030);
        bitmap.setPixel(0, 0, 0x80FF0000);
        bitmap.setPixel(4, 2, 0x00000000);
        bitmap.setPixel(1, 1, 0x01FFFFFF);
        return bitmap;
    }

    // Written to a folder of the test's own: tests of this file run side by side in other processes.
    static Bytes jpegOf(const Bitmap& bitmap) {
        // The surface borrows the bitmap's pixels instead of copying them, so the bitmap must
        // outlive it, and freeing the surface leaves them alone. Saving just reads them, which is
        // why the const can be cast away.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.data()),
                                                                  bitmap.width(), bitmap.height(), 32,
                                                                  bitmap.width() * 4, SDL_PIXELFORMAT_RGBA32);
        const TemporaryFolder folder;
        const std::string path = folder / "picture.jpg";
        const int saved = IMG_SaveJPG(surface, path.c_str(), 95);
        SDL_FreeSurface(surface);
        // Thrown after the surface is freed, so a failed save does not leak it.
        if (saved != 0) throw std::runtime_error(IMG_GetError());
        return Files::read(path);
    }
};

TEST_F(BitmapTest, PngKeepsEveryPixelWithStraightAlpha) {
    const Bitmap bitmap = sample();
    EXPECT_EQ(bitmap.pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(bitmap.pixel(2, 1), 0xFF102030u);
    EXPECT_EQ(bitmap.data()[0], 0xFF);
    EXPECT_EQ(bitmap.data()[3], 0x80);
    // x runs from 0 to 4; reading outside the picture gives 0 instead of failing.
    EXPECT_EQ(bitmap.pixel(5, 0), 0u);
    EXPECT_EQ(bitmap.pixel(-1, 0), 0u);

    const TemporaryFolder folder;
    bitmap.savePng(folder / "shots/a.png");
    Bitmap loaded = Bitmap::load(folder / "shots/a.png");
    EXPECT_EQ(loaded, bitmap);
    // It remembers its file until its pixels change, which a copy does not undo.
    ASSERT_TRUE(loaded.encoded());
    EXPECT_EQ(Bitmap::decode(*loaded.encoded()), bitmap);
    Bitmap copy = loaded;
    copy.setPixel(0, 0, 0xFF000000);
    EXPECT_FALSE(copy.encoded());
    // The write goes through a pointer the bitmap cannot watch, so asking for writable data is
    // what makes it forget its file.
    loaded.data()[0] = 0;
    EXPECT_FALSE(loaded.encoded());
    EXPECT_FALSE(bitmap.encoded());
}

TEST_F(BitmapTest, JpegDecodesToOpaquePixels) {
    const Bitmap decoded = Bitmap::decode(jpegOf(Bitmap(16, 8, 0xFF3080C0)));
    ASSERT_EQ(decoded.width(), 16);
    ASSERT_EQ(decoded.height(), 8);
    const std::uint32_t pixel = decoded.pixel(7, 3);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 0x30, 4);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xC0, 4);
}

TEST_F(BitmapTest, RefusesWhatIsNotAWholePictureOfASaneSize) {
    const Bytes png = sample().encodePng();
    const Bytes jpeg = jpegOf(Bitmap(16, 8, 0xFF3080C0));
    Bytes huge = png;
    // A PNG keeps its width big-endian in bytes 16 to 19, after the signature and the header
    // chunk's length and name. These values make it 0x8001, or 32769.
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x80;
    huge[19] = 0x01;
    // The cut JPEG matters most: libjpeg merely warns when data ends early and fills in the rest,
    // so decode() has to turn that into an error itself.
    const Bytes cases[] = {
        {},
        toBytes("GIF89a and more bytes to be long enough"),
        Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
        Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() * 2 / 3)),
        Bytes(jpeg.begin(), jpeg.begin() + 3),
        huge,
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(Bitmap::decode(cases[i]), std::runtime_error) << "case " << i;

    EXPECT_THROW(Bitmap(-1, 2), std::invalid_argument);
    EXPECT_THROW(Bitmap(Bitmap::MAX_SIDE + 1, 1), std::invalid_argument);
    // A side of 0 is allowed and gives an empty picture, unlike a negative one.
    EXPECT_TRUE(Bitmap(0, 0).isEmpty());
}

}  // namespace
}  // namespace zubrix
