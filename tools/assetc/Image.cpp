/*
 * Encodes the pixels as a PNG held in memory.
 */
#include "assetc/Image.h"

#include <stdexcept>

#include <stb_image_write.h>

namespace zubrix::assetc {

std::string Image::encodePng() const {
    std::string png;
    // Appending keeps the result right however many pieces the encoder delivers.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // Rows are packed without padding, so a picture 10 pixels wide advances 40 bytes a row.
    if (!stbi_write_png_to_func(append, &png, width, height, BYTES_PER_PIXEL, rgba.data(),
                                width * BYTES_PER_PIXEL))
        throw std::runtime_error("a picture could not be encoded as PNG");
    return png;
}

}  // namespace zubrix::assetc
