/*
 * Holds pictures in GL textures with premultiplied alpha, converting on the way in and back on the
 * way out. The constructor only checks and stores; init() makes the GL texture and enters it in a
 * list of live textures. Each change of pixels takes a fresh version number, by which others
 * notice it. When the GL context is lost, restoreAll() walks the list and rebuilds every texture
 * not yet disposed, from its kept picture if it has one.
 */
#include "platform/display/GpuTexture.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>
#include <fmt/core.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/display/Redraw.h"
#include "platform/runtime/Bitmap.h"

namespace zubrix {
namespace {

// Weak references, so that the list does not keep a texture alive. `generation` counts the calls
// of restoreAll().
struct LiveTextures {
    std::vector<Weak<GpuTexture>> all;
    unsigned generation = 0;
    // Never reset, so that a version is never given twice in a process, even across service resets.
    static inline std::uint64_t versions = 0;
};

// Looks at the alpha byte of each pixel, the fourth, and stops at the first that is not full.
bool allOpaque(const Bitmap& bitmap) {
    const auto bytes = bitmap.bytes();
    for (std::size_t offset = 3; offset < bytes.size(); offset += Bitmap::BYTES_PER_PIXEL)
        if (bytes[offset] != 0xFF) return false;
    return true;
}

void premultiply(std::uint8_t* pixel) {
    const unsigned alpha = pixel[3];
    // Most pixels are wholly opaque or wholly clear: they come out as they went in, or as nothing.
    if (alpha == 255) return;
    if (alpha == 0) {
        pixel[0] = pixel[1] = pixel[2] = 0;
        return;
    }
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
}

// The picture as GL takes it.
std::vector<std::uint8_t> premultiplied(const Bitmap& bitmap) {
    const auto bytes = bitmap.bytes();
    std::vector<std::uint8_t> result(bytes.begin(), bytes.end());
    for (std::size_t offset = 0; offset < result.size(); offset += Bitmap::BYTES_PER_PIXEL)
        premultiply(result.data() + offset);
    return result;
}

// The way back is not exact: 100 at alpha 128 gives 25564 / 128 = 199, where 200 went in. Clear
// pixels are handled first, as they would divide by zero. The cap at 255 is for pixels whose
// colour is larger than their alpha, which drawing into a texture can leave: 130 at alpha 128
// would give 259.
void unpremultiply(std::uint8_t* pixel) {
    const unsigned alpha = pixel[3];
    if (alpha == 0) {
        pixel[0] = pixel[1] = pixel[2] = 0;
        return;
    }
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] =
            static_cast<std::uint8_t>(std::min(255u, (pixel[channel] * 255 + alpha / 2) / alpha));
}

}  // namespace

GpuTexture::GpuTexture(int width, int height, bool smoothing)
    : width_(width), height_(height), smoothing(smoothing) {
    if (width < 1 || height < 1 || width > Bitmap::MAX_SIDE || height > Bitmap::MAX_SIDE)
        throw std::invalid_argument("a texture needs sides from 1 to 8192 pixels");
}

GpuTexture::GpuTexture(const Bitmap& picture, bool smoothing)
    : GpuTexture(picture.width(), picture.height(), smoothing) {
    // Only the address is kept, so the picture must live until init() has run; init() takes it and
    // resets the pointer.
    initialPicture = &picture;
}

GpuTexture::~GpuTexture() {
    release();
}

// Separate from the constructor because shared_from_this() works only once a shared pointer owns
// the object. Entries of textures that are gone are swept out here, which keeps the list from
// growing without end.
void GpuTexture::init() {
    Object::init();
    create(std::exchange(initialPicture, nullptr));
    auto& live = service<LiveTextures>().all;
    std::erase_if(live, [](const Weak<GpuTexture>& texture) { return texture.expired(); });
    live.push_back(as<GpuTexture>(shared_from_this()));
}

// Frees the memory but keeps the texture's name; the name itself goes in the destructor.
void GpuTexture::onDispose() {
    releaseStorage();
    Object::onDispose();
}

Ref<GpuTexture> GpuTexture::fromBitmap(const Bitmap& bitmap, bool smoothing, bool keepSource,
                                       CodeOrigin origin) {
    auto texture = make<GpuTexture>(bitmap, smoothing);
    texture->setOrigin(origin);
    texture->keepsSource_ = keepSource;
    // init() has already uploaded the picture; this copy serves only restore() after a lost
    // context.
    if (keepSource) texture->keep(bitmap);
    Redraw::request();
    return texture;
}

// Keeps one form and drops the other. The encoded file is preferred where the bitmap has it, as
// decoding it again gives the picture; otherwise the pixels are copied whole.
void GpuTexture::keep(const Bitmap& bitmap) {
    if (bitmap.encoded()) {
        encodedSource = bitmap.encoded();
        source_.reset();
    } else {
        source_ = std::make_shared<const Bitmap>(bitmap);
        encodedSource.reset();
    }
}

void GpuTexture::create(const Bitmap* picture) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    const GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    // The filter must be set, since GL's default for shrinking expects mipmaps and there are none.
    // Clamping is likewise required by GLES2 for sides that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without a picture zeros are uploaded, because GL leaves the contents undefined when it is
    // given no pixels.
    const auto pixels =
        picture
            ? premultiplied(*picture)
            : std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * Bitmap::BYTES_PER_PIXEL);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    notePictureChanged(picture && allOpaque(*picture));
}

// The first version given is 1, so 0 is not a texture's version; FrameRecord returns 0 for a
// texture it was not told about.
void GpuTexture::notePictureChanged(bool opaque) {
    version_ = ++LiveTextures::versions;
    this->opaque = opaque;
}

void GpuTexture::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (stencil) glDeleteRenderbuffers(1, &stencil);
    if (name_) glDeleteTextures(1, &name_);
    // Zeroed so that a second call deletes nothing.
    framebuffer_ = stencil = name_ = 0;
}

// The name stays in use, so GL cannot hand its number to another texture while something still
// refers to it. Giving it a single clear pixel lets the large storage go. `width_` and `height_`
// keep the old size.
void GpuTexture::releaseStorage() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (stencil) glDeleteRenderbuffers(1, &stencil);
    framebuffer_ = stencil = 0;
    encodedSource.reset();
    source_.reset();
    if (!name_) return;
    constexpr std::uint8_t CLEAR[Bitmap::BYTES_PER_PIXEL] = {};
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, CLEAR);
    notePictureChanged();
}

// A wrong size throws even on a disposed texture; a right one is then ignored there.
void GpuTexture::upload(const Bitmap& bitmap) {
    if (bitmap.width() != width_ || bitmap.height() != height_)
        throw std::invalid_argument("a texture takes only a picture of its own size");
    if (isDisposed()) return;
    // When the kept picture itself is passed in, there is nothing to copy.
    if (keepsSource_ && source_.get() != &bitmap) keep(bitmap);
    const auto pixels = premultiplied(bitmap);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    notePictureChanged(allOpaque(bitmap));
    Redraw::request();
}

// Every call counts as a change of the picture, even when the framebuffer exists already, because
// the caller is expected to draw into it. Ask for it only in order to draw; read() uses a
// framebuffer of its own.
unsigned GpuTexture::framebuffer() {
    notePictureChanged();
    if (framebuffer_) return framebuffer_;
    if (isDisposed()) throw std::logic_error("a disposed texture cannot be drawn into");
    GLint previous = 0;
    // The caller may be in the middle of drawing elsewhere, so the target bound now is put back,
    // also before the exception for an incomplete framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    // Masks need a stencil buffer, and attachments of one framebuffer in GLES2 must have the same
    // size.
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) throw std::runtime_error("the GPU cannot draw into a texture");
    return framebuffer_;
}

// Reads through a temporary framebuffer, so neither the version nor the drawing target changes.
// Rows come back in the order in which upload() sent them, so nothing is flipped.
Bitmap GpuTexture::read() const {
    Bitmap picture(width_, height_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &reader);
    for (std::size_t offset = 0; offset < picture.bytes().size(); offset += Bitmap::BYTES_PER_PIXEL)
        unpremultiply(picture.data() + offset);
    return picture;
}

std::vector<std::string> GpuTexture::describeLive() {
    std::vector<std::string> lines;
    for (const auto& weak : service<LiveTextures>().all) {
        const auto texture = weak.lock();
        if (!texture || texture->isDisposed()) continue;
        std::string origin = "an unrecorded place";
        if (const auto& where = texture->origin_) {
            // From the source folder on, which is how the code names its files.
            std::string_view file = where->file;
            // "/work/src/platform/A.cpp" becomes "src/platform/A.cpp". The last "src/" counts; a
            // path without one is shown whole.
            if (const auto src = file.rfind("src/"); src != std::string_view::npos) file.remove_prefix(src);
            origin = fmt::format("{}:{}", file, where->line);
        }
        lines.push_back(fmt::format("{} x {} px{}, made at {}", texture->width_, texture->height_,
                                    texture->keepsSource_ ? ", keeps its picture" : "", origin));
    }
    return lines;
}

void GpuTexture::restoreAll() {
    auto& live = service<LiveTextures>();
    ++live.generation;
    // Strong references are collected first, because a handler may make new textures, and init()
    // changes the live list.
    std::vector<Ref<GpuTexture>> textures;
    for (const auto& weak : live.all) {
        if (auto texture = weak.lock()) textures.push_back(std::move(texture));
    }
    for (const auto& texture : textures) {
        // The old names died with the old context; a new context may already use the same numbers.
        texture->name_ = texture->framebuffer_ = texture->stencil = 0;
        if (!texture->isDisposed()) texture->restore();
    }
    // Handlers run in a loop of their own, once every texture has its new name, so a handler may
    // draw from any other texture.
    for (const auto& texture : textures) {
        if (texture->restoreHandler && !texture->isDisposed()) texture->restoreHandler(*texture);
    }
}

// A texture that kept nothing comes back clear at its old size, to be filled by its handler if it
// has one. The same happens when the decoded picture has another size, since keep() leaves
// `source_` empty beside an encoded file.
void GpuTexture::restore() {
    if (encodedSource) {
        // The same file decoded before; should it fail now (out of memory), the texture stays clear rather
        // than the restoration stopping halfway.
        try {
            const Bitmap picture = Bitmap::decode(*encodedSource);
            if (picture.width() == width_ && picture.height() == height_) return create(&picture);
        } catch (const std::exception& error) {
            reportError(error);
        }
    }
    create(source_.get());
}

// Code that remembers this number beside its own GL objects can tell from a difference that they
// belonged to an earlier context.
unsigned GpuTexture::contextGeneration() {
    return service<LiveTextures>().generation;
}

}  // namespace zubrix
