#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/CodeOrigin.h"
#include "platform/core/Object.h"
#include "platform/core/Owned.h"

namespace zubrix {

class Bitmap;

// One GL texture, premultiplied RGBA, clamped at its edges. Made and used with the window's context current.
//
// When the context is lost and restored (GpuTexture::restoreAll), every live texture gets a new GL texture of
// its size, with the picture it keeps, if any, and then its restore handler, which is the place to draw or
// upload its picture again. A texture keeps a decoded picture as its file, and decodes it again then.
class GpuTexture : public Object {
    // Only its owner frees it (Owned, disposeAsOwner); see platform/core/Owned.h.
    using Object::dispose;

public:
    using RestoreHandler = std::function<void(GpuTexture&)>;

    // Throws std::invalid_argument for a side below 1 or above Bitmap::MAX_SIDE.
    GpuTexture(int width, int height, bool smoothing = true);
    // Made with that picture in it; the picture need last only until make() returns.
    GpuTexture(const Bitmap& picture, bool smoothing);
    ~GpuTexture() override;

    // Keeping the source costs its memory (only its file's for a decoded picture), and brings the picture
    // back by itself after a lost context.
    static Ref<GpuTexture> fromBitmap(const Bitmap& bitmap, bool smoothing = true, bool keepSource = true,
                                      CodeOrigin origin = CodeOrigin::here());

    unsigned name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isSmoothing() const { return smoothing; }

    // Premultiplies and replaces the whole picture; the bitmap must have the texture's size. A texture that
    // keeps its source keeps this one.
    void upload(const Bitmap& bitmap);
    bool keepsSource() const { return keepsSource_; }
    // The picture, no longer premultiplied.
    Bitmap read() const;
    // A framebuffer that draws into this texture, with a stencil buffer; made on first use. Asking for it
    // counts as a change of the picture.
    unsigned framebuffer();

    // Changes whenever the picture may have changed; no two pictures, of this texture or another, share one.
    std::uint64_t version() const { return version_; }
    // Whether every pixel is known to be opaque: true for a picture uploaded without any translucent pixel,
    // false once anything draws into it.
    bool isOpaque() const { return opaque; }
    // For code that writes the pixels through GL itself.
    void notePictureChanged(bool opaque = false);

    void setRestoreHandler(RestoreHandler handler) { restoreHandler = std::move(handler); }
    // The line of code that asked for the texture, which the developer read-out of live textures shows.
    void setOrigin(CodeOrigin origin) { origin_ = origin; }
    const std::optional<CodeOrigin>& origin() const { return origin_; }
    // One line for each live texture, oldest first: its size and where it was made.
    static std::vector<std::string> describeLive();

    // True the first time only, for a painter that reports the drawing of a disposed texture once.
    bool noteDrawnDisposed() const { return !std::exchange(drawnDisposed, true); }

    // After the context came back: new GL objects for every live texture, then their handlers.
    static void restoreAll();
    // Counts restorations, so that holders of other GL objects know to make them again.
    static unsigned contextGeneration();

protected:
    void init() override;
    // Frees the picture at once; drawing it afterwards shows nothing. The GL name stays taken until the
    // last holder lets go, so that no new picture is given it while something may still draw this one.
    void onDispose() override;

private:
    // With the picture, premultiplied, or cleared without one.
    void create(const Bitmap* picture = nullptr);
    void release();
    void releaseStorage();
    void keep(const Bitmap& bitmap);
    void restore();

    int width_;
    int height_;
    bool smoothing;
    unsigned name_ = 0;
    unsigned framebuffer_ = 0;
    unsigned stencil = 0;
    RestoreHandler restoreHandler;
    const Bitmap* initialPicture = nullptr;
    bool keepsSource_ = false;
    // One of the two while it keeps its source.
    std::shared_ptr<const Bytes> encodedSource;
    std::shared_ptr<const Bitmap> source_;
    std::optional<CodeOrigin> origin_;
    mutable bool drawnDisposed = false;
    std::uint64_t version_ = 0;
    bool opaque = false;
};

}  // namespace zubrix
