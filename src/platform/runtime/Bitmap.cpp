/*
 * Turns PNG and JPEG files into RGBA pixels and pixels back into PNG, with SDL_image doing the
 * coding. Decoding first reads the size from the file's header by hand and refuses what is
 * unknown, too large or cut short; only then does the library run, and its result must match the
 * header. Decoding and encoding both ask for the service that keeps SDL_image started before they
 * use it. A decoded picture keeps a copy of its file, which setPixel() drops.
 */
#include "platform/runtime/Bitmap.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include "platform/core/Services.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t JPEG_MARKER = 0xFF;
constexpr std::uint8_t JPEG_START = 0xD8;
constexpr std::uint8_t JPEG_END = 0xD9;

// Ties the start and the shutdown of SDL_image to one object's lifetime; a copy would shut it down
// twice.
struct ImageLibrary {
    ImageLibrary() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;
    ~ImageLibrary() { IMG_Quit(); }
};

[[noreturn]] void refuse(std::string_view why) {
    throw std::runtime_error(fmt::format("Not a picture that can be shown: {}", why));
}

// Checks no bounds: the caller makes sure that `count` bytes follow `at`. The bytes 0x01 0x40 give
// 1 << 8 | 0x40 = 320.
std::uint32_t bigEndian(ByteView bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

bool isPng(ByteView bytes) {
    return bytes.size() >= sizeof PNG_SIGNATURE &&
           std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0;
}

bool isJpeg(ByteView bytes) {
    return bytes.size() >= 3 && bytes[0] == JPEG_MARKER && bytes[1] == JPEG_START && bytes[2] == JPEG_MARKER;
}

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The header's size, read before anything is decoded, so that a small file cannot ask for a huge picture.
std::optional<Size> pngSize(ByteView bytes) {
    constexpr std::size_t WIDTH_AT = 16;
    constexpr std::string_view HEADER = "IHDR";
    // The signature takes 8 bytes and the chunk's length 4, so the chunk's name stands at 12, the
    // width at 16 and the height at 20: 24 bytes must be there.
    if (bytes.size() < WIDTH_AT + 8 ||
        asText(bytes.subspan(WIDTH_AT - HEADER.size(), HEADER.size())) != HEADER)
        return std::nullopt;
    return Size{bigEndian(bytes, WIDTH_AT, 4), bigEndian(bytes, WIDTH_AT + 4, 4)};
}

// Walks from segment to segment, starting behind the two-byte start marker, until a frame header
// gives the size. Running out of bytes, or finding no marker where one is due, gives nothing,
// which decode() reports as a damaged header.
std::optional<Size> jpegSize(ByteView bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != JPEG_MARKER) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        // Any number of 0xFF bytes may pad a marker. Moving on by one lets the last of them pair
        // with the marker's code.
        if (marker == JPEG_MARKER) {
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        // Start-of-frame markers, but not the huffman, arithmetic-coding and JPEG-extension markers among
        // them.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // Behind the marker, the length and one byte of sample precision comes the height, and
            // only then the width.
            return Size{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20. Even a length of 0 moves on by 2, so the loop ends.
        at += 2 + length;
    }
    return std::nullopt;
}

// The JPEG decoder fills a file that is cut short with grey and calls it a warning; its end marker tells.
bool jpegIsWhole(ByteView bytes) {
    // Zero bytes behind the end marker are let pass: FF D9 00 00 still counts as whole.
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == 0) --end;
    return end >= 2 && bytes[end - 2] == JPEG_MARKER && bytes[end - 1] == JPEG_END;
}

// The bytes 11 22 33 FF become 0xFF112233; setArgb() is the inverse.
std::uint32_t argbOf(const std::uint8_t* rgba) {
    return std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 |
           rgba[2];
}

void setArgb(std::uint8_t* rgba, std::uint32_t argb) {
    rgba[0] = static_cast<std::uint8_t>(argb >> 16);
    rgba[1] = static_cast<std::uint8_t>(argb >> 8);
    rgba[2] = static_cast<std::uint8_t>(argb);
    rgba[3] = static_cast<std::uint8_t>(argb >> 24);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* appendingTo(Bytes& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) throw std::bad_alloc();
    // The stream only points to the vector, which must outlive it.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
    };
    // Writes only append, so the position is the end whatever was asked for.
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<Bytes*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t argb) : width_(width), height_(height) {
    // A side of 0 is allowed and leaves the picture empty.
    if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE)
        throw std::invalid_argument(fmt::format("A picture cannot be {} by {} pixels", width, height));
    pixels.resize(static_cast<std::size_t>(width) * height * BYTES_PER_PIXEL);
    // Resizing has cleared them already.
    if (argb == 0) return;
    for (std::size_t at = 0; at < pixels.size(); at += BYTES_PER_PIXEL) setArgb(&pixels[at], argb);
}

Bitmap Bitmap::decode(ByteView bytes) {
    // SDL counts a stream's bytes in an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        refuse("the file is too large");
    std::optional<Size> size;
    if (isPng(bytes))
        size = pngSize(bytes);
    else if (isJpeg(bytes))
        size = jpegSize(bytes);
    else
        refuse("neither PNG nor JPEG");
    if (!size) refuse("its header is damaged");
    // Checked before the library sees the file; within these limits the pixels take at most 8192 *
    // 8192 * 4 = 268435456 bytes.
    if (size->width == 0 || size->height == 0 || size->width > MAX_SIDE || size->height > MAX_SIDE)
        refuse(fmt::format("{} by {} pixels is too large", size->width, size->height));
    if (isJpeg(bytes) && !jpegIsWhole(bytes)) refuse("it is cut short");

    service<ImageLibrary>();
    // The stream reads the caller's bytes in place, and the final 1 has SDL_image close it, also
    // on failure.
    const Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!decoded) refuse(IMG_GetError());
    // A picture with alpha usually decodes in our order already.
    const Surface converted(decoded->format->format == SDL_PIXELFORMAT_RGBA32
                                ? nullptr
                                : SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const SDL_Surface* rgba = converted ? converted.get() : decoded.get();
    // `converted` is null both when no conversion was needed and when it failed; the format tells
    // the two apart.
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32 && !converted) refuse(SDL_GetError());
    // The limits were checked against the header, so a decoder that arrives at another size is not
    // believed.
    if (rgba->w != static_cast<int>(size->width) || rgba->h != static_cast<int>(size->height))
        refuse("its size is damaged");

    Bitmap bitmap;
    bitmap.width_ = rgba->w;
    bitmap.height_ = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * BYTES_PER_PIXEL;
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad its rows, while ours lie close together. With 3 pixels a row takes 12 bytes; at
    // a pitch of 16, the 4 bytes after each row must be left out.
    if (static_cast<std::size_t>(rgba->pitch) == row) {
        bitmap.pixels.assign(source, source + row * rgba->h);
    } else {
        bitmap.pixels.resize(row * rgba->h);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(bitmap.pixels.data() + row * y, source + static_cast<std::ptrdiff_t>(rgba->pitch) * y,
                        row);
    }
    // The view does not own its bytes, so the picture takes a copy; copies of the picture then
    // share it.
    bitmap.encoded_ = std::make_shared<const Bytes>(bytes.begin(), bytes.end());
    return bitmap;
}

// Making the service here means that a later decode() on a worker finds it instead of making it
// there.
void Bitmap::prepareDecoding() {
    service<ImageLibrary>();
}

Bitmap Bitmap::load(const std::string& path) {
    return decode(Files::read(path));
}

Bytes Bitmap::encodePng() const {
    if (isEmpty()) throw std::logic_error("An empty picture cannot be saved");
    // The surface borrows the pixels and does not free them. The cast is needed for SDL's
    // signature; saving only reads them.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width_,
                                                             height_, 32, width_ * BYTES_PER_PIXEL,
                                                             SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(SDL_GetError());
    service<ImageLibrary>();
    Bytes png;
    // The final 1 closes the stream, which frees it but leaves the vector to us.
    if (IMG_SavePNG_RW(surface.get(), appendingTo(png), 1) != 0) throw std::runtime_error(IMG_GetError());
    return png;
}

// Encoding comes first, so when it throws, the file has not been touched.
void Bitmap::savePng(const std::string& path) const {
    Files::write(path, encodePng());
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // In a picture 10 wide, x = 3 and y = 2 start at byte (2 * 10 + 3) * 4 = 92.
    return argbOf(&pixels[(static_cast<std::size_t>(y) * width_ + x) * BYTES_PER_PIXEL]);
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The file no longer decodes to these pixels. A write outside the picture has returned by now
    // and keeps it.
    encoded_.reset();
    setArgb(&pixels[(static_cast<std::size_t>(y) * width_ + x) * BYTES_PER_PIXEL], argb);
}

}  // namespace zubrix
