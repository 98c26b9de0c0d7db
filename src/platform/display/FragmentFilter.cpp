/*
 * Draws a display object through shader passes and keeps the result, so that an unchanged object
 * need not be drawn again in the next frame. draw() works out the area and pixel size; layersOf()
 * returns the kept layers, or renders the object into a pooled texture and hands that to
 * process(); draw() then puts the layers on the painter's target. The texture pool, the kept
 * pictures and the GL programs are services that filters share. A pooled texture is free once the
 * pool holds its last reference, so whoever needs one must hold a Ref. endFrame() drops what went
 * undrawn.
 */
#include "platform/display/FragmentFilter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <GLES2/gl2.h>

#include "platform/core/CodeOrigin.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/GlProgram.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Painter.h"
#include "platform/display/Redraw.h"

namespace zubrix {
namespace {

// Samples on either side of the centre. The array size and loop bound of 5 in the blur shader are
// BLUR_TAPS + 1 and must change with it.
constexpr int BLUR_TAPS = 4;

// The quad's corners run from 0 to 1 and serve as texture coordinates too; aPosition * 2 - 1
// stretches them over clip space, so 0 becomes -1 and 1 stays 1.
constexpr const char* PASS_VERTEX = R"(
attribute vec2 aPosition;
varying vec2 vTexCoord;
void main() {
    gl_Position = vec4(aPosition * 2.0 - 1.0, 0.0, 1.0);
    vTexCoord = aPosition;
}
)";

constexpr const char* BLUR_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec2 uStep;
uniform float uWeights[5];
varying vec2 vTexCoord;
void main() {
    vec4 sum = texture2D(uTexture, vTexCoord) * uWeights[0];
    for (int i = 1; i < 5; i++) {
        sum += texture2D(uTexture, vTexCoord + uStep * float(i)) * uWeights[i];
        sum += texture2D(uTexture, vTexCoord - uStep * float(i)) * uWeights[i];
    }
    gl_FragColor = sum;
}
)";

// Reads just the alpha of the source and writes premultiplied colour. The clamp matters when
// uColor.a is above 1: 0.7 * 2 becomes 1, not 1.4.
constexpr const char* TINT_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
varying vec2 vTexCoord;
void main() {
    float alpha = clamp(texture2D(uTexture, vTexCoord).a * uColor.a, 0.0, 1.0);
    gl_FragColor = vec4(uColor.rgb * alpha, alpha);
}
)";

// The texels are premultiplied but the matrix works on straight colours, so rgb is divided by
// alpha before and multiplied by the new alpha after. Alpha 0 is handled apart to avoid a division
// by zero; such a pixel can still gain colour from uOffset.
constexpr const char* MATRIX_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform mat4 uMatrix;
uniform vec4 uOffset;
varying vec2 vTexCoord;
void main() {
    vec4 texel = texture2D(uTexture, vTexCoord);
    vec4 straight = texel.a > 0.0 ? vec4(texel.rgb / texel.a, texel.a) : vec4(0.0);
    vec4 result = clamp(uMatrix * straight + uOffset, 0.0, 1.0);
    gl_FragColor = vec4(result.rgb * result.a, result.a);
}
)";

// The GL objects that the passes share, tied to the context they were made in. Call ensure()
// before reading a name, as names from an earlier context mean nothing in a new one.
struct PassPrograms {
    unsigned generation = ~0u;
    GLuint blur = 0;
    GLuint tint = 0;
    GLuint matrix = 0;
    GLuint quad = 0;

    PassPrograms() = default;
    PassPrograms(const PassPrograms&) = delete;
    PassPrograms& operator=(const PassPrograms&) = delete;
    ~PassPrograms() {
        // In another context these numbers may name other objects, so nothing is deleted there.
        if (generation != GpuTexture::contextGeneration()) return;
        for (const GLuint program : {blur, tint, matrix}) glDeleteProgram(program);
        glDeleteBuffers(1, &quad);
    }

    void ensure() {
        if (generation == GpuTexture::contextGeneration()) return;
        generation = GpuTexture::contextGeneration();
        blur = linkProgram(PASS_VERTEX, BLUR_FRAGMENT);
        tint = linkProgram(PASS_VERTEX, TINT_FRAGMENT);
        matrix = linkProgram(PASS_VERTEX, MATRIX_FRAGMENT);
        // In triangle strip order: the first three corners make one half of the square, the last
        // three the other.
        const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glGenBuffers(1, &quad);
        glBindBuffer(GL_ARRAY_BUFFER, quad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    }
};

// Textures that filters draw into, kept between frames that draw filters: one that only the pool holds is
// free.
struct TexturePool {
    // A soft limit: with 16 textures all in use, a seventeenth is still added.
    static constexpr std::size_t MAX_KEPT = 16;
    std::vector<Ref<GpuTexture>> textures;
    bool usedSinceFrame = false;

    // The texture has exactly this size, but may still show pixels from an earlier use. The
    // returned copy raises the count to 2, which marks it as taken until its holders let go.
    Ref<GpuTexture> acquire(int width, int height) {
        usedSinceFrame = true;
        std::erase_if(textures, [](const Ref<GpuTexture>& texture) { return texture->isDisposed(); });
        for (const auto& texture : textures) {
            if (texture.use_count() == 1 && texture->width() == width && texture->height() == height)
                return texture;
        }
        if (textures.size() >= MAX_KEPT) {
            // A free texture found here has another size, or the loop above would have returned
            // it.
            const auto spare =
                std::find_if(textures.begin(), textures.end(),
                             [](const Ref<GpuTexture>& texture) { return texture.use_count() == 1; });
            if (spare != textures.end()) textures.erase(spare);
        }
        textures.push_back(make<GpuTexture>(width, height));
        textures.back()->setOrigin(CodeOrigin::here());
        return textures.back();
    }

    // Free textures survive a frame that used filters and go at the end of the first one that did
    // not. The exchange also resets the flag for the next frame.
    void endFrame() {
        if (!std::exchange(usedSinceFrame, false))
            std::erase_if(textures, [](const Ref<GpuTexture>& texture) { return texture.use_count() == 1; });
    }
};

// What a filter drew of an object in the last frame that drew it, and what it drew it from.
struct FilteredPicture {
    // Compared by address; it does not keep the filter alive.
    const FragmentFilter* filter;
    Weak<const DisplayObject> object;
    std::uint64_t objectStamp;
    std::uint64_t filterVersion;
    // The textures that the object was drawn from, with the versions of their pictures then.
    std::vector<std::pair<Weak<const GpuTexture>, std::uint64_t>> sources;
    Rectangle area;
    double scale;
    // Holding these Refs keeps the pool from handing the textures to another pass.
    std::vector<std::pair<Ref<GpuTexture>, Point>> layers;
    bool drawnThisFrame = true;

    // Whether every texture that the object was drawn from still shows the same picture. Textures that
    // others change, as a picture loading under a blurred copy of the screen, leave the kept one standing.
    bool sourcesUnchanged() const {
        // A texture that is gone or disposed counts as changed.
        return std::all_of(sources.begin(), sources.end(), [](const auto& source) {
            const auto texture = source.first.lock();
            return texture && !texture->isDisposed() && texture->version() == source.second;
        });
    }

    // Sorting brings equal pointers together for unique(), so a texture drawn many times is
    // checked once.
    void noteSources(std::vector<const GpuTexture*> drawn) {
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        sources.clear();
        for (const auto* texture : drawn) sources.emplace_back(refOf(texture), texture->version());
    }
};

struct FilteredPictures {
    std::vector<FilteredPicture> kept;

    FilteredPicture* find(const FragmentFilter& filter, const DisplayObject& object) {
        // Locking the weak reference keeps a dead object's entry from matching a new object at the
        // same address.
        for (auto& picture : kept)
            if (picture.filter == &filter && picture.object.lock().get() == &object) return &picture;
        return nullptr;
    }

    // A picture drawn in frame 1 has its flag cleared at the end of that frame; if frame 2 does
    // not set it again, the entry goes at the end of frame 2.
    void endFrame() {
        std::erase_if(kept, [](const FilteredPicture& picture) { return !picture.drawnThisFrame; });
        for (auto& picture : kept) picture.drawnThisFrame = false;
    }
};

// Collects the textures that the painter draws while it lives.
class TexturesCollected {
public:
    // The painter hands back the list it was filling and the destructor reinstates it, so
    // collections can nest.
    TexturesCollected(Painter& painter, std::vector<const GpuTexture*>& into)
        : painter(painter), before(painter.collectTextures(&into)) {}
    ~TexturesCollected() { painter.collectTextures(before); }
    TexturesCollected(const TexturesCollected&) = delete;
    TexturesCollected& operator=(const TexturesCollected&) = delete;

private:
    Painter& painter;
    std::vector<const GpuTexture*>* before;
};

// Draws the source over the whole of a free texture of its size with `program`, whose uniforms `setUp` sets.
Ref<GpuTexture> pass(const Ref<GpuTexture>& source, GLuint program, const std::function<void()>& setUp) {
    auto& programs = service<PassPrograms>();
    // The caller's Ref keeps a pooled source from counting as free, so it cannot come back as the
    // result; GL leaves reading and drawing the same texture at once undefined.
    auto result = service<TexturePool>().acquire(source->width(), source->height());
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    glBindFramebuffer(GL_FRAMEBUFFER, result->framebuffer());
    glViewport(0, 0, source->width(), source->height());
    // Leftover scissor, stencil, blend or mask state would cut or mix the result. With blending
    // off the pixels are overwritten, so no clear is needed. Unlike the framebuffer and viewport,
    // these settings are not put back.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    // glUniform calls act on the program in use, so this has to follow glUseProgram.
    setUp();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source->name());
    // glVertexAttribPointer reads from the buffer bound when it is called, and its null pointer is
    // then an offset of 0.
    glBindBuffer(GL_ARRAY_BUFFER, programs.quad);
    glEnableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return result;
}

// One half of a two-way Gaussian blur. For 8 pixels the spacing is 2 and sigma 4, so the taps lie
// at 0, 2, 4, 6 and 8 with raw weights 1, 0.88, 0.61, 0.32 and 0.14; divided by their total of
// about 4.9, the centre gets 0.20.
Ref<GpuTexture> blurOneWay(const Ref<GpuTexture>& source, double pixels, bool horizontal) {
    auto& programs = service<PassPrograms>();
    // Taps spread over the radius, which is two standard deviations.
    const double spacing = std::max(1.0, pixels / BLUR_TAPS);
    const double sigma = std::max(0.5, pixels / 2);
    std::array<float, BLUR_TAPS + 1> weights{};
    double total = 0;
    for (int tap = 0; tap <= BLUR_TAPS; ++tap) {
        const double distance = tap * spacing;
        weights[static_cast<std::size_t>(tap)] =
            static_cast<float>(std::exp(-distance * distance / (2 * sigma * sigma)));
        // The shader reads tap 0 once and the others on both sides. Counting them so makes the
        // nine reads add up to 1, which keeps the brightness.
        total += weights[static_cast<std::size_t>(tap)] * (tap == 0 ? 1 : 2);
    }
    for (auto& weight : weights) weight = static_cast<float>(weight / total);
    return pass(source, programs.blur, [&] {
        const GLuint program = programs.blur;
        // The step is in texture coordinates: 2 pixels in a width of 100 make 0.02.
        glUniform2f(glGetUniformLocation(program, "uStep"),
                    horizontal ? static_cast<float>(spacing / source->width()) : 0,
                    horizontal ? 0 : static_cast<float>(spacing / source->height()));
        glUniform1fv(glGetUniformLocation(program, "uWeights"), BLUR_TAPS + 1, weights.data());
    });
}

}  // namespace

// Pictures go first: dropping them frees their textures, which the pool can then release in the
// same call.
void FragmentFilter::endFrame() {
    service<FilteredPictures>().endFrame();
    service<TexturePool>().endFrame();
}

// A factor on the pixels per point: 0.5 halves both sides of the texture, leaving a quarter of the
// pixels.
void FragmentFilter::setResolution(double resolution) {
    resolution_ = resolution;
    changed();
}

// The new version makes layersOf() reject pictures kept for the old settings, so a setter that
// skips this call would leave the old look standing.
void FragmentFilter::changed() {
    ++version;
    Redraw::request();
}

void FragmentFilter::draw(Painter& painter, DisplayObject& object) {
    const double pad = padding();
    const Rectangle area = object.boundsIn(&object).inflated(pad, pad);
    // As many pixels per point of the object as it covers on the target, so that a scaled object stays sharp.
    const Matrix& placement = painter.state().matrix;
    // The larger of the two axis scales, which rotation does not alter. Stretched by 2 one way and
    // 1 the other, the object is drawn at 2.
    const double objectScale =
        std::max(std::hypot(placement.a, placement.b), std::hypot(placement.c, placement.d));
    const double scale = painter.pixelsPerPoint() * resolution_ * (objectScale > 0 ? objectScale : 1);
    // Rounded up, so that a part of a pixel still gets a whole one: 10.4 points at scale 2 are
    // 20.8, hence 21 pixels. Beyond 4096 the picture gets coarser, not smaller.
    const int width = std::clamp(static_cast<int>(std::ceil(area.width * scale)), 1, 4096);
    const int height = std::clamp(static_cast<int>(std::ceil(area.height * scale)), 1, 4096);
    if (area.isEmpty()) return;

    // Taken from the rounded and clamped size, not from scale, so that the quad covers the area
    // exactly: 21 pixels of 10.4 / 21 points are 10.4 again.
    const double pointsX = area.width / width;
    const double pointsY = area.height / height;
    // Layers are drawn in list order, a later one over an earlier one.
    for (const auto& layer : layersOf(painter, object, area, scale, width, height)) {
        const float left = static_cast<float>(area.x + layer.offset.x);
        const float top = static_cast<float>(area.y + layer.offset.y);
        const float right = static_cast<float>(left + width * pointsX);
        const float bottom = static_cast<float>(top + height * pointsY);
        const MeshVertex corners[] = {
            {left, top, 0, 0}, {right, top, 1, 0}, {left, bottom, 0, 1}, {right, bottom, 1, 1}};
        painter.drawQuads(corners, layer.texture.get());
        // The textures live only for this drawing.
        painter.flush();
    }
}

// A kept picture is reused when object, filter settings, source textures, area and scale all
// match; otherwise the object is drawn anew and the entry updated.
std::vector<FragmentFilter::Layer> FragmentFilter::layersOf(Painter& painter, DisplayObject& object,
                                                            const Rectangle& area, double scale, int width,
                                                            int height) {
    auto& pictures = service<FilteredPictures>();
    auto* kept = pictures.find(*this, object);
    // A filter drawn inside another's object: the outer one's picture depends on this one's sources too.
    auto* outer = painter.texturesCollected();
    if (kept && kept->objectStamp == object.changeStamp() && kept->filterVersion == version &&
        kept->sourcesUnchanged() && kept->area == area && kept->scale == scale) {
        kept->drawnThisFrame = true;
        // sourcesUnchanged() has just locked these textures, so none of them is null here.
        if (outer)
            for (const auto& source : kept->sources) outer->push_back(source.first.lock().get());
        // A filter on the screen keeps the pool's textures for when the object changes again.
        service<TexturePool>().usedSinceFrame = true;
        std::vector<Layer> layers;
        for (const auto& [texture, offset] : kept->layers) layers.push_back({texture, offset});
        return layers;
    }
    const auto source = service<TexturePool>().acquire(width, height);
    painter.pushTarget(
        {source->framebuffer(), width, height, {0, 0, double(width), double(height)}, area, true});
    // A pooled texture may hold old pixels, which would show through wherever the object draws
    // nothing.
    painter.clear(0, 0);
    std::vector<const GpuTexture*> drawn;
    {
        const TexturesCollected collecting(painter, drawn);
        painter.pushState();
        // The object is drawn in its own coordinates, the ones area is given in, without the
        // placement that draw() applies later through the painter's state. popState() brings that
        // back.
        painter.state() = {};
        painter.drawContent(object);
        painter.popState();
        painter.popTarget();
    }
    // The inner collection took these textures in place of the outer list, so they are passed on
    // by hand.
    if (outer) outer->insert(outer->end(), drawn.begin(), drawn.end());
    service<PassPrograms>().ensure();
    auto layers = process(source, scale);

    if (!kept) {
        // Placeholders: the lines below fill in a new entry and a reused one alike.
        pictures.kept.push_back(
            {this, as<const DisplayObject>(object.shared_from_this()), 0, 0, {}, {}, 0, {}});
        kept = &pictures.kept.back();
    }
    // Read after drawing, so that a change of stamp made by the drawing itself does not force
    // another one.
    kept->objectStamp = object.changeStamp();
    kept->filterVersion = version;
    // Read once drawn: drawing the object may itself have changed textures, as a text's glyphs.
    kept->noteSources(drawn);
    kept->area = area;
    kept->scale = scale;
    kept->drawnThisFrame = true;
    // The former layers were held until here, so process() could not be given their textures; now
    // they return to the pool.
    kept->layers.clear();
    for (const auto& layer : layers) kept->layers.emplace_back(layer.texture, layer.offset);
    return layers;
}

// Two one-way passes read 9 + 9 texels a pixel where a single square one would read 81. A radius
// of 0 or less skips its pass; with both skipped the source itself is returned, not a copy.
Ref<GpuTexture> FragmentFilter::blur(const Ref<GpuTexture>& source, double blurXPixels, double blurYPixels) {
    service<PassPrograms>().ensure();
    auto result = source;
    if (blurXPixels > 0) result = blurOneWay(result, blurXPixels, true);
    if (blurYPixels > 0) result = blurOneWay(result, blurYPixels, false);
    return result;
}

// Colours are 0xRRGGBB: 0xFF8000 becomes 1, 0.502 and 0. A strength above 1 thickens faint edges:
// with alpha 0.5 and strength 4, a source alpha of 0.3 gives 0.6.
Ref<GpuTexture> FragmentFilter::tint(const Ref<GpuTexture>& source, std::uint32_t color, double alpha,
                                     double strength) {
    auto& programs = service<PassPrograms>();
    programs.ensure();
    return pass(source, programs.tint, [&] {
        glUniform4f(glGetUniformLocation(programs.tint, "uColor"), float((color >> 16 & 0xFF) / 255.0),
                    float((color >> 8 & 0xFF) / 255.0), float((color & 0xFF) / 255.0),
                    float(alpha * strength));
    });
}

// The 20 values are four rows of five: a row's four factors, then its offset, which is added to
// colours on a 0 to 1 scale. So m[7], row 1 and column 2, lands in columns[9], and m[9] is the
// offset of row 1.
Ref<GpuTexture> FragmentFilter::transformColors(const Ref<GpuTexture>& source,
                                                const std::array<double, 20>& m) {
    auto& programs = service<PassPrograms>();
    programs.ensure();
    return pass(source, programs.matrix, [&] {
        // GL matrices are column by column: column j holds the factors of input channel j.
        std::array<float, 16> columns{};
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column)
                columns[column * 4 + row] = static_cast<float>(m[row * 5 + column]);
        }
        // OpenGL ES 2 accepts no transposing here, hence the reordering above.
        glUniformMatrix4fv(glGetUniformLocation(programs.matrix, "uMatrix"), 1, GL_FALSE, columns.data());
        glUniform4f(glGetUniformLocation(programs.matrix, "uOffset"), float(m[4]), float(m[9]), float(m[14]),
                    float(m[19]));
    });
}

}  // namespace zubrix
