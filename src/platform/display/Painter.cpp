/*
 * Turns a tree of display objects into batches of quads and sends them to OpenGL ES, or into a
 * FrameRecord for a later replay. Drawing starts with pushTarget; drawObject then goes down the
 * tree with matrix, alpha and blend mode on a stack of states, and the quads of the objects arrive
 * in drawQuads, which maps, premultiplies and clips them on the processor and queues them. flush
 * must empty the queue before anything changes that batches do not carry: the target, the stencil
 * level or the mask operation. walk and probe go down the same tree without drawing.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include <GLES2/gl2.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/display/BatchQueue.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FragmentFilter.h"
#include "platform/display/FrameRecord.h"
#include "platform/display/GlProgram.h"
#include "platform/display/GpuTexture.h"

namespace zubrix {
namespace {

// Positions arrive already mapped by the state's matrix, so a scale (xy) and an offset (zw) are
// enough to reach clip space, and quads of different objects can share a draw call.
constexpr const char* VERTEX_SHADER = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uProjection;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// The vertex colour is premultiplied by its alpha, so one product applies both tint and
// transparency.
constexpr const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

// For batches whose every corner is opaque white: most pictures. It saves the colour's interpolation and
// product at every pixel, which is much of the work of a software rasteriser.
constexpr const char* PLAIN_VERTEX_SHADER = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
uniform vec4 uProjection;
varying vec2 vTexCoord;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
}
)";

constexpr const char* PLAIN_FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord);
}
)";

// For batches of two textures: each corner samples the one that its unit names, at the same coordinates as
// the one-texture programs, so that the pixels are theirs.
constexpr const char* MIXED_VERTEX_SHADER = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
attribute float aUnit;
uniform vec4 uProjection;
varying vec2 vTexCoord;
varying vec4 vColor;
varying float vUnit;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
    vUnit = aUnit;
}
)";

// vUnit is interpolated like any varying, so it is compared with 0.5 and not tested for being
// exactly 0 or 1.
constexpr const char* MIXED_FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform sampler2D uSecondTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
varying float vUnit;
void main() {
    vec4 texel = vUnit < 0.5 ? texture2D(uTexture, vTexCoord) : texture2D(uSecondTexture, vTexCoord);
    gl_FragColor = texel * vColor;
}
)";

// The attribute of the mixed program that only its batches enable.
constexpr GLuint UNIT_ATTRIBUTE = 3;

// Both the colour that leaves a texel unchanged, by which drawQuads decides whether a piece is
// tinted, and the single texel of the white texture.
constexpr std::array<std::uint8_t, 4> OPAQUE_WHITE{255, 255, 255, 255};

// Needs a current GL context. On failure it reads the log before deleting the shader, then throws;
// the zeroed buffer keeps the text terminated even when the driver writes nothing.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 512> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log.data());
    }
    return shader;
}

// The factors expect premultiplied colours: in Normal the source is added whole and what is under
// it is scaled by one minus the source's alpha. An Auto that is still in the state draws as
// Normal.
void blendFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
        case BlendMode::Erase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::None: glBlendFunc(GL_ONE, GL_ZERO); break;
        case BlendMode::Auto:
        case BlendMode::Normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

// Maps 0..1 to 0..255, rounding to the nearest: 0.5 gives 128. The clamp keeps a value above 1
// from wrapping round in the byte.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// The clip moved out to whole pixels of the target, as the scissor cuts, back in view points.
Rectangle onPixels(const PaintTarget& t, const Rectangle& clip) {
    // Each edge goes to pixels, is rounded and comes back. At 1.5 pixels per point, with both
    // origins at 0, a clip edge at 11 falls on 16.5, rounds to 17 and returns as 11.33.
    const double sx = t.viewport.width / t.view.width;
    const double sy = t.viewport.height / t.view.height;
    const double left = std::round(t.viewport.x + (clip.x - t.view.x) * sx);
    const double top = std::round(t.viewport.y + (clip.y - t.view.y) * sy);
    // Keeps the size from going negative, so that an inverted clip becomes an empty one.
    const double right = std::max(left, std::round(t.viewport.x + (clip.right() - t.view.x) * sx));
    const double bottom = std::max(top, std::round(t.viewport.y + (clip.bottom() - t.view.y) * sy));
    return {t.view.x + (left - t.viewport.x) / sx, t.view.y + (top - t.viewport.y) / sy, (right - left) / sx,
            (bottom - top) / sy};
}

// Rounds edges by the same formula as onPixels, so a clip that has been through it falls on the
// same pixels here. Without a clip the test is switched off, since GL keeps the scissor of the
// last draw.
void applyScissor(const PaintTarget& t, const std::optional<Rectangle>& clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const double sx = t.viewport.width / t.view.width;
    const double sy = t.viewport.height / t.view.height;
    const double left = std::round(t.viewport.x + (clip->x - t.view.x) * sx);
    const double top = std::round(t.viewport.y + (clip->y - t.view.y) * sy);
    const double width = std::max(0.0, std::round(t.viewport.x + (clip->right() - t.view.x) * sx) - left);
    const double height = std::max(0.0, std::round(t.viewport.y + (clip->bottom() - t.view.y) * sy) - top);
    // GL counts rows from the bottom of the framebuffer. In a window 600 high, a clip from 50 down
    // with a height of 100 starts at row 450; a target with its top row first needs no flip.
    const double y = t.topRowFirst ? top : t.height - top - height;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(left), static_cast<GLint>(y), static_cast<GLsizei>(width),
              static_cast<GLsizei>(height));
}

// What became of a quad: Inside leaves it as it was, Outside means it can be dropped, Cut means
// its corners were rewritten, and Unclippable leaves it untouched for the scissor.
enum class Cut { Inside, Outside, Cut, Unclippable };

// Cuts an upright quad of one colour to a clip on whole pixels, on the processor: the pixels that it then
// covers, and their texture coordinates, are those that the scissor would have left, and the quad needs no
// scissor, so that it may share a batch with quads of other clips. Turned or many-coloured quads are left to
// the scissor.
Cut cutToClip(std::span<BatchVertex, 4> quad, const Rectangle& clip) {
    // These are references to the corners, not copies, so they change once the loop below writes
    // to the quad.
    const auto& [c0, c1, c2, c3] = std::tie(quad[0], quad[1], quad[2], quad[3]);
    // Exact comparison is meant: a mirrored quad still passes and is handled by the minimum and
    // maximum below, while one turned by any angle, a quarter turn included, does not.
    if (c0.y != c1.y || c2.y != c3.y || c0.x != c2.x || c1.x != c3.x) return Cut::Unclippable;
    if (c0.color != c1.color || c0.color != c2.color || c0.color != c3.color) return Cut::Unclippable;
    const double left = std::min(c0.x, c1.x);
    const double right = std::max(c0.x, c1.x);
    const double top = std::min(c0.y, c2.y);
    const double bottom = std::max(c0.y, c2.y);
    if (left >= clip.x && right <= clip.right() && top >= clip.y && bottom <= clip.bottom())
        return Cut::Inside;
    // Touching the clip's edge is not overlapping it. Quads without width or height end here too,
    // which keeps the divisions in the loop from dividing by zero.
    if (left >= clip.right() || right <= clip.x || top >= clip.bottom() || bottom <= clip.y ||
        left == right || top == bottom)
        return Cut::Outside;
    // A copy, because the loop moves the first corner before the others are worked out from it.
    const BatchVertex origin = c0;
    const double width = double(c1.x) - origin.x;
    const double height = double(c2.y) - origin.y;
    // Texture coordinates are affine over an upright quad: the origin's, plus the steps along each side.
    const double du[2] = {double(c1.u) - origin.u, double(c2.u) - origin.u};
    // Index 0 is the change along the top side, index 1 the change down the left side. Taking both
    // for u and v also serves textures that lie turned in their atlas.
    const double dv[2] = {double(c1.v) - origin.v, double(c2.v) - origin.v};
    // Each corner is pulled into the clip and its texture coordinates follow by the same fraction.
    // A quad from x 0 to 100 with u from 0 to 1, cut at x 25, gets left corners at 25 with u 0.25;
    // its right corners keep u 1.
    for (auto& corner : quad) {
        const double x = std::clamp(double(corner.x), clip.x, clip.right());
        const double y = std::clamp(double(corner.y), clip.y, clip.bottom());
        const double fx = (x - origin.x) / width;
        const double fy = (y - origin.y) / height;
        corner.x = static_cast<float>(x);
        corner.y = static_cast<float>(y);
        corner.u = static_cast<float>(origin.u + du[0] * fx + du[1] * fy);
        corner.v = static_cast<float>(origin.v + dv[0] * fx + dv[1] * fy);
    }
    return Cut::Cut;
}

}  // namespace

// Throws std::runtime_error when a shader does not compile or the program does not link. The
// caller owns the returned name and must delete it.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect only at linking, so they are bound before it. Being the same in all
    // programs, they let drawBatches set up the vertex layout once and switch programs freely.
    // Names that a program does not have are ignored.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aTexCoord");
    glBindAttribLocation(program, 2, "aColor");
    glBindAttribLocation(program, UNIT_ATTRIBUTE, "aUnit");
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        throw std::runtime_error("a shader program does not link");
    }
    return program;
}

// The GL objects of the painter, valid for one generation of the context, and the work waiting to
// be drawn with them.
struct Painter::Gl {
    struct Program {
        GLuint name = 0;
        GLint projection = -1;
        GLint sampler = -1;
        // -1 in the programs of one texture.
        GLint secondSampler = -1;

        void link(const char* vertexSource, const char* fragmentSource) {
            name = linkProgram(vertexSource, fragmentSource);
            projection = glGetUniformLocation(name, "uProjection");
            sampler = glGetUniformLocation(name, "uTexture");
            secondSampler = glGetUniformLocation(name, "uSecondTexture");
        }
    };

    // The context generation in which the names below were made. ensure compares it with the
    // present one to notice that they have become stale.
    unsigned generation = 0;
    Program tinted;
    Program plain;
    Program mixed;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // One opaque white texel, bound for quads without a texture so that they go through the same
    // programs and batches as pictures.
    GLuint white = 0;

    // One queue serves all targets, which is why pushTarget and popTarget flush before they
    // switch.
    BatchQueue queue;
    // The piece being made, kept to spare its memory.
    std::vector<BatchVertex> piece;
    // While a mask is drawn: its stencil operation, GL_INCR or GL_DECR.
    GLenum maskOperation = 0;

    void create() {
        generation = GpuTexture::contextGeneration();
        tinted.link(VERTEX_SHADER, FRAGMENT_SHADER);
        plain.link(PLAIN_VERTEX_SHADER, PLAIN_FRAGMENT_SHADER);
        mixed.link(MIXED_VERTEX_SHADER, MIXED_FRAGMENT_SHADER);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        std::vector<std::uint16_t> indices;
        // The indices are 16 bits wide, so MAX_QUADS * 4 corners must not exceed 65536.
        indices.reserve(BatchQueue::MAX_QUADS * 6);
        for (std::uint16_t quad = 0; quad < BatchQueue::MAX_QUADS; ++quad) {
            // Two triangles for each quad, sharing the diagonal between corners 1 and 2: quad 1
            // gives 4, 5, 6 and 5, 7, 6. The pattern never changes, so the buffer is filled once
            // and each batch uses as much of its start as it needs.
            const auto first = static_cast<std::uint16_t>(quad * 4);
            for (const int corner : {0, 1, 2, 1, 3, 2})
                indices.push_back(static_cast<std::uint16_t>(first + corner));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        // The default minifying filter expects mipmaps; with a single level the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, OPAQUE_WHITE.data());
    }

    // Skips names that are 0, so a painter that never had a target makes no GL call here. The
    // zeroes left behind make ensure build everything again if the painter is used afterwards.
    void release() {
        if (tinted.name) glDeleteProgram(tinted.name);
        if (plain.name) glDeleteProgram(plain.name);
        if (mixed.name) glDeleteProgram(mixed.name);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        if (white) glDeleteTextures(1, &white);
        tinted = plain = mixed = {};
        vertexBuffer = indexBuffer = white = 0;
    }

    // Called for each new target, so the usual case is only this comparison. The name of the first
    // program stands for the whole set.
    void ensure() {
        if (tinted.name && generation == GpuTexture::contextGeneration()) return;
        // After a restoration the old names belong to no one.
        tinted = plain = mixed = {};
        // The names are forgotten, not deleted: in the new context the same numbers may already
        // belong to other objects.
        vertexBuffer = indexBuffer = white = 0;
        create();
    }
};

Painter& Painter::shared() {
    return service<Painter>();
}

// Makes no GL objects; they wait for the first pushTarget, when a context has to be current.
Painter::Painter() : gl(std::make_unique<Gl>()) {}

Painter::~Painter() {
    gl->release();
}

const PaintTarget& Painter::target() const {
    if (frames.empty()) throw std::logic_error("the painter has no target");
    return frames.back().target;
}

// The horizontal scale only: a viewport 1500 pixels wide showing 1000 points gives 1.5. An empty
// view gives 1 instead of a division by zero.
double Painter::pixelsPerPoint() const {
    const auto& current = target();
    return current.view.width > 0 ? current.viewport.width / current.view.width : 1;
}

// The flush comes first because waiting quads belong to the target below. The new frame starts
// without clips and at stencil level 0, whatever the one below has; with a record, its batches are
// kept there instead of being drawn.
void Painter::pushTarget(const PaintTarget& target, FrameRecord* record) {
    flush();
    gl->ensure();
    frames.push_back({target, {}, 0, record});
    applyTarget();
}

// flush draws into the last frame, so it has to run before that frame goes. The target below is
// then bound again; when none is left, the GL binding stays as it is.
void Painter::popTarget() {
    flush();
    frames.pop_back();
    if (!frames.empty()) applyTarget();
}

void Painter::applyTarget() {
    const auto& current = frames.back().target;
    glBindFramebuffer(GL_FRAMEBUFFER, current.framebuffer);
    // The viewport is measured from the top, GL's from the bottom. With a height of 600, a
    // viewport at y 0 and 500 high starts at row 100.
    const double bottom = current.topRowFirst ? current.viewport.y
                                              : current.height - current.viewport.y - current.viewport.height;
    glViewport(static_cast<GLint>(std::lround(current.viewport.x)), static_cast<GLint>(std::lround(bottom)),
               static_cast<GLsizei>(std::lround(current.viewport.width)),
               static_cast<GLsizei>(std::lround(current.viewport.height)));
}

// Quads queued before the call go out first, which keeps the order of calls. Needs a target.
void Painter::clear(std::uint32_t color, double alpha) {
    flush();
    if (auto* record = frames.back().record) {
        record->clear(color, alpha);
        frames.back().stencilLevel = 0;
        return;
    }
    // glClear obeys the scissor and the colour mask, and a batch or a mask drawn earlier may have
    // left either of them set.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Premultiplied like the vertices: white at alpha 0.5 clears to 0.5 in all four channels.
    glClearColor(static_cast<float>((color >> 16 & 0xFF) / 255.0 * alpha),
                 static_cast<float>((color >> 8 & 0xFF) / 255.0 * alpha),
                 static_cast<float>((color & 0xFF) / 255.0 * alpha), static_cast<float>(alpha));
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Matches the stencil buffer, which has just been set to 0.
    frames.back().stencilLevel = 0;
}

// The new state starts as a copy, so whatever the holder set is inherited until it is overridden.
// It relies on the stack never being empty.
void Painter::pushState() {
    states.push_back(states.back());
}

// The bottom state stays even if pops outnumber pushes, because state() and pushState need one.
void Painter::popState() {
    if (states.size() > 1) states.pop_back();
}

void Painter::drawObject(DisplayObject& object) {
    drawObjectAt(object, object.transformationMatrix(), object.alpha());
}

// Has to be called again for each pass over the tree: it also forgets that the cover was reached,
// without which the next pass would skip nothing. Null turns the skipping off.
void Painter::setCover(const DisplayObject* object) {
    cover = object;
    coverReached = false;
}

// Relies on objects being asked in drawing order, and remembers when the cover comes by. With
// children A, B and C of a root and B as the cover, A is hidden, B and C are drawn.
bool Painter::hiddenByCover(const DisplayObject& object) {
    if (!cover || coverReached) return false;
    if (&object == cover) {
        coverReached = true;
        return false;
    }
    // What holds the cover has to be entered, or the cover itself would not be reached.
    for (const DisplayObject* holder = cover->parent(); holder; holder = holder->parent())
        if (holder == &object) return false;
    return true;
}

// The placement and alpha come from the caller, so an object can be drawn elsewhere than its own
// properties say. Probing ignores the cover, so it also reports quads that the cover would hide.
void Painter::drawObjectAt(DisplayObject& object, const Matrix& placement, double alpha) {
    if (!object.isVisible() || alpha <= 0 || (!probing && hiddenByCover(object))) return;
    pushState();
    auto& current = state();
    // The inherited matrix stands on the left: a point goes through the placement first, then
    // through the holders.
    current.matrix = current.matrix * placement;
    current.alpha *= alpha;
    // Recorded for probeQuads and pathOfDrawn, which read the chain of objects from the states.
    current.object = &object;
    if (object.blendMode() != BlendMode::Auto) current.blendMode = object.blendMode();
    if (walking) {
        const auto& clips = frames.back().clips;
        (*walking)(object, current.matrix, clips.empty() ? std::nullopt : std::optional(clips.back()));
    }
    // The filter draws in place of the content and is handed the object; a dry run goes straight
    // to the content.
    if (object.filter() && !dry())
        object.filter()->draw(*this, object);
    else
        drawContent(object);
    popState();
}

void Painter::drawContent(DisplayObject& object) {
    const auto mask = object.mask();
    if (!mask) {
        object.render(*this);
        return;
    }
    if (probing) {
        const Point inMask = (mask->transformationMatrix() * state().matrix).inverted().map(*probing);
        if (mask->boundsIn(mask.get()).contains(inMask) != object.isMaskInverted()) object.render(*this);
        return;
    }
    // The visitor gets rectangles only, so a mask counts as a clip to its bounds. What an inverted
    // mask leaves is no rectangle, so there the clip stays as it was.
    if (walking) {
        if (object.isMaskInverted()) return object.render(*this);
        pushClip(mask->transformationMatrix().mapBounds(mask->boundsIn(mask.get())));
        object.render(*this);
        popClip();
        return;
    }
    // The mask is counted into the stencil, the object drawn against it, and the mask counted out.
    // From level 0, the mask's pixels go to 1 and the object is drawn where the stencil is 1, or
    // with an inverted mask, passed on as level -1, where it is 0.
    drawMask(*mask, false);
    const int level = frames.back().stencilLevel;
    frames.back().stencilLevel = object.isMaskInverted() ? -level : level;
    object.render(*this);
    // The object's last quads must go out while its level still stands; after the next line they
    // would be tested against the wrong one.
    flush();
    frames.back().stencilLevel = level;
    drawMask(*mask, true);
}

// Draws the mask into the stencil alone. The shaders discard nothing, so the mask's shape is that
// of its quads, transparent texels included. Erasing draws the same quads again and must find the
// matrix that drawing them had.
void Painter::drawMask(DisplayObject& mask, bool erase) {
    // Quads already waiting are picture, not mask, and must leave before the operation is set; the
    // flush after the render likewise sends the mask's own quads while it still is.
    flush();
    gl->maskOperation = erase ? GL_DECR : GL_INCR;
    pushState();
    state().matrix = state().matrix * mask.transformationMatrix();
    state().blendMode = BlendMode::Normal;
    mask.render(*this);
    popState();
    flush();
    gl->maskOperation = 0;
    // Changed only after the flush, because the mask itself is tested against the level from
    // before it was drawn.
    frames.back().stencilLevel += erase ? -1 : 1;
}

// Batches carry their clips, so a clip changes no GL state by itself.
void Painter::pushClip(const Rectangle& local) {
    // Clips are kept in the space of the target's view, each already cut by the one below, so the
    // last one alone is the clip in force. A turned clip widens to its upright bounds.
    auto& frame = frames.back();
    Rectangle clip = state().matrix.mapBounds(local);
    if (!frame.clips.empty()) clip = clip.intersected(frame.clips.back());
    frame.clips.push_back(clip);
}

void Painter::popClip() {
    auto& clips = frames.back().clips;
    if (!clips.empty()) clips.pop_back();
}

// Sets the stencil test and colour writing for all batches that follow, from values that stay the
// same throughout one flush or one recorded step.
void Painter::applyStencil(int level, unsigned maskOperation) {
    if (maskOperation) {
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Drawing a mask raises the stencil where it is at the current level; erasing lowers it back.
        glStencilFunc(GL_EQUAL, std::abs(level), 0xFF);
        // Overlapping quads of a mask count once: the first raises a pixel from 0 to 1, and the
        // next no longer finds 0 there.
        glStencilOp(GL_KEEP, GL_KEEP, maskOperation);
        return;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (level == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Level -2, an inverted mask inside a plain one, draws where the stencil is 1: inside the
    // outer mask and outside the inner one.
    glEnable(GL_STENCIL_TEST);
    // A negative level stands for an inverted mask: draw where the mask did not raise the stencil.
    glStencilFunc(GL_EQUAL, level > 0 ? level : -level - 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Takes quads of four corners in the order of QUAD_CORNERS, in the space of the object being
// drawn. Dry runs leave before anything is queued. Otherwise the quads become one piece with one
// texture and blend mode, and the queue decides which batch it joins.
void Painter::drawQuads(std::span<const MeshVertex> vertices, const GpuTexture* texture) {
    if (frames.empty()) throw std::logic_error("the painter has no target");
    if (probing) return probeQuads(vertices, texture);
    if (walking) return;
    if (texture && texture->isDisposed()) {
        // noteDrawnDisposed decides whether this drawing is reported, and the path is worked out
        // only if it is. In either case the quads are skipped.
        if (texture->noteDrawnDisposed())
            reportError(std::logic_error("a disposed texture is drawn by " + pathOfDrawn()));
        return;
    }
    // A texture of a lost context that is not restored yet.
    if (texture && texture->name() == 0) return;
    const auto& frame = frames.back();
    // Noted before any clipping, so a texture counts as used even when all its quads turn out to
    // lie outside the clip.
    if (texture && frame.record) frame.record->noteTexture(*texture);
    if (texture && collected) collected->push_back(texture);
    std::optional<Rectangle> clip;
    // Rounded to pixels first, so that cutting on the processor gives the edges that the scissor
    // would give.
    if (!frame.clips.empty()) clip = onPixels(frame.target, frame.clips.back());
    BatchQueue::Kind kind{texture ? texture->name() : gl->white, state().blendMode, std::nullopt};
    const Matrix& m = state().matrix;
    const double alpha = state().alpha;
    auto& piece = gl->piece;
    piece.clear();
    bool tinted = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    // Corners that do not fill a last quad are ignored: six vertices draw one quad.
    for (std::size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        std::array<BatchVertex, 4> quad;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const MeshVertex& vertex = vertices[first + corner];
            const Point at = m.map({vertex.x, vertex.y});
            const double a = vertex.alpha * alpha;
            // The colour is premultiplied here, as blendFor expects. 0xFF8000 at a total alpha of
            // 0.5 becomes 128, 64, 0, 128.
            quad[corner] = {static_cast<float>(at.x),
                            static_cast<float>(at.y),
                            vertex.u,
                            vertex.v,
                            {channel((vertex.color >> 16 & 0xFF) / 255.0 * a),
                             channel((vertex.color >> 8 & 0xFF) / 255.0 * a),
                             channel((vertex.color & 0xFF) / 255.0 * a), channel(a)}};
        }
        if (clip) {
            const Cut cut = cutToClip(quad, *clip);
            if (cut == Cut::Outside) continue;
            // One such quad puts the whole piece under the scissor. Those already cut lie within
            // it, so they lose nothing by it.
            if (cut == Cut::Unclippable) kind.scissor = clip;
        }
        for (const auto& corner : quad) {
            // One corner that is not opaque white makes the whole piece tinted; otherwise the
            // cheaper program can serve.
            tinted = tinted || corner.color != OPAQUE_WHITE;
            // The bounds start from the first corner kept; starting from 0, 0 would stretch them
            // to the origin.
            if (piece.empty()) {
                left = right = corner.x;
                top = bottom = corner.y;
            }
            left = std::min(left, double(corner.x));
            right = std::max(right, double(corner.x));
            top = std::min(top, double(corner.y));
            bottom = std::max(bottom, double(corner.y));
            piece.push_back(corner);
        }
    }
    Rectangle bounds{left, top, right - left, bottom - top};
    // Only what the scissor lets through can touch other pieces, so the bounds given to the queue
    // shrink to it.
    if (kind.scissor) bounds = bounds.intersected(*kind.scissor);
    const std::span<const BatchVertex> all(piece);
    for (std::size_t first = 0; first < all.size(); first += BatchQueue::MAX_QUADS * 4) {
        // A piece may hold more quads than one batch can index, so it goes in parts. A part that
        // the queue refuses is offered again after a flush has emptied it. With all quads clipped
        // away, nothing is added.
        const auto part = all.subspan(first, std::min(all.size() - first, BatchQueue::MAX_QUADS * 4));
        while (!gl->queue.add(kind, part, bounds, tinted)) flush();
    }
}

// A frame for walk and probe that is never bound in GL, so it needs neither a context nor a
// buffer. Uniting with one point square at the origin keeps the view from being empty, which would
// break the divisions by its size.
void Painter::pushDryFrame(DisplayObject& root) {
    const Rectangle area = root.boundsIn(&root).united({0, 0, 1, 1});
    frames.push_back({{0, static_cast<int>(std::ceil(area.right())),
                       static_cast<int>(std::ceil(area.bottom())), area, area, true},
                      {},
                      0});
}

// Visits the objects in drawing order with their matrices and clips in the root's space. The
// states are set aside, so it can run in the middle of a drawing without taking over its matrix or
// alpha.
void Painter::walk(DisplayObject& root, const Visitor& visit) {
    const auto keptStates = std::exchange(states, {State{}});
    pushDryFrame(root);
    walking = &visit;
    drawObject(root);
    walking = nullptr;
    frames.pop_back();
    states = keptStates;
}

// Gives the quads under the point from the first drawn to the last, so the one on top comes last.
// The point is in the root's space, before the root's own transformation.
std::vector<Painter::ProbedQuad> Painter::probe(DisplayObject& root, Point point) {
    const auto keptStates = std::exchange(states, {State{}});
    pushDryFrame(root);
    probing = point;
    probed.clear();
    drawObject(root);
    probing.reset();
    frames.pop_back();
    states = keptStates;
    return std::exchange(probed, {});
}

// Reports at most one quad for each call of drawQuads: the first that holds the point. Quads of
// disposed textures are reported as well, marked as dead.
void Painter::probeQuads(std::span<const MeshVertex> vertices, const GpuTexture* texture) {
    const auto& frame = frames.back();
    const Matrix& m = state().matrix;
    const bool dead = texture && texture->isDisposed();
    for (std::size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        // Corners 0 1 3 2 go round the quad; the point is inside when it is on the same side of each edge.
        std::array<Point, 4> ring;
        double alpha = 0;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            // Turns the order 0 1 2 3 into 0 1 3 2: corner 2 reads vertex 3 and corner 3 reads
            // vertex 2.
            const MeshVertex& vertex = vertices[first + (corner < 2 ? corner : 5 - corner)];
            ring[corner] = m.map({vertex.x, vertex.y});
            alpha = std::max(alpha, vertex.alpha * state().alpha);
        }
        // A quad counts as visible if any corner has alpha, since the alpha is interpolated
        // between them.
        if (alpha <= 0 || (!frame.clips.empty() && !frame.clips.back().contains(*probing))) continue;
        double sign = 0;
        bool inside = true;
        for (std::size_t edge = 0; edge < 4 && inside; ++edge) {
            const Point a = ring[edge];
            const Point b = ring[(edge + 1) % 4];
            // The sign tells on which side of the edge the point lies. Zero means on its line,
            // which decides nothing, so points on the border count as inside if the other edges
            // agree.
            const double cross = (b.x - a.x) * (probing->y - a.y) - (b.y - a.y) * (probing->x - a.x);
            if (cross == 0) continue;
            if (sign == 0) sign = cross;
            inside = (cross > 0) == (sign > 0);
        }
        // A quad of no area covers nothing.
        if (inside && sign != 0) {
            ProbedQuad quad{{}, texture, dead};
            // Each push copies the object of the state below, so repeats in a row are dropped.
            // What stays is the chain from the root to the object that drew the quad.
            for (const auto& each : states)
                if (each.object && (quad.drawing.empty() || quad.drawing.back() != each.object))
                    quad.drawing.push_back(each.object);
            probed.push_back(std::move(quad));
            return;
        }
    }
}

// Names the object being drawn for an error message. It looks from the innermost state outwards
// for an object that is in the tree, or is the outermost one drawn, since only these have a
// meaningful path.
std::string Painter::pathOfDrawn() const {
    const DisplayObject* drawn = states.back().object;
    const auto first =
        std::find_if(states.begin(), states.end(), [](const State& each) { return each.object; });
    const DisplayObject* outermost = first == states.end() ? nullptr : first->object;
    for (auto each = states.rbegin(); each != states.rend(); ++each) {
        const DisplayObject* object = each->object;
        if (!object || (!object->parent() && object != outermost)) continue;
        // A part that the object draws itself, outside the tree, is named after the object.
        if (object == drawn) return object->path();
        return object->path() + "/(" + (drawn && !drawn->name().empty() ? drawn->name() : "its own content") +
               ")";
    }
    return "a mask";
}

// Draws what is queued with the stencil level and mask operation of this moment, or hands it with
// both to the frame's record. So it has to run before either of them changes.
void Painter::flush() {
    auto& queue = gl->queue;
    if (queue.empty() || frames.empty()) {
        queue.clear();
        return;
    }
    auto& frame = frames.back();
    if (frame.record) {
        frame.record->add(frame.stencilLevel, gl->maskOperation, queue.take());
        return;
    }
    applyStencil(frame.stencilLevel, gl->maskOperation);
    drawBatches(queue.batches(), std::nullopt);
    queue.clear();
}

// Returns the list that was set before, so that a collection inside another can put it back when
// it ends. Null stops collecting.
std::vector<const GpuTexture*>* Painter::collectTextures(std::vector<const GpuTexture*>* into) {
    return std::exchange(collected, into);
}

// Draws a recorded frame into the current target, whole or only around an area, and returns how
// many draw calls it took.
int Painter::replay(const FrameRecord& record, const std::optional<Rectangle>& area) {
    flush();
    const auto& t = target();
    std::optional<Rectangle> limit;
    if (area) {
        // One pixel more on each side, in points, takes in edges that rounding or filtering moved
        // just past the area.
        limit = onPixels(t, area->inflated(1 / pixelsPerPoint(), 1 / pixelsPerPoint())).intersected(t.view);
        if (limit->isEmpty()) return 0;
    }
    const int before = drawCalls_;
    // The scissor also bounds the clearing, so pixels outside the limit keep what they had.
    applyScissor(t, limit);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const double alpha = record.clearAlpha();
    const std::uint32_t color = record.clearColor();
    glClearColor(static_cast<float>((color >> 16 & 0xFF) / 255.0 * alpha),
                 static_cast<float>((color >> 8 & 0xFF) / 255.0 * alpha),
                 static_cast<float>((color & 0xFF) / 255.0 * alpha), static_cast<float>(alpha));
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const auto& step : record.steps()) {
        applyStencil(step.stencilLevel, step.maskOperation);
        drawBatches(step.batches, limit);
    }
    // Leaves the stencil test off and colour writing on for whatever draws next.
    applyStencil(0, 0);
    return drawCalls_ - before;
}

// Draws batches in their order into the current target, each only within the limit if there is
// one. The stencil has to be set by then; program, textures, blending and scissor are set here.
void Painter::drawBatches(const std::vector<BatchQueue::Batch>& batches,
                          const std::optional<Rectangle>& limit) {
    const auto& t = frames.back().target;
    // Maps the view to -1..1. In a window y grows downwards while GL's grows upwards, hence the
    // minus: with a view 600 high from 0, y 0 goes to 1 and y 600 to -1. A target with its top row
    // first has it the other way round.
    const double sy = (t.topRowFirst ? 2 : -2) / t.view.height;
    const std::array<float, 4> projection{static_cast<float>(2 / t.view.width), static_cast<float>(sy),
                                          static_cast<float>(-1 - 2 * t.view.x / t.view.width),
                                          static_cast<float>((t.topRowFirst ? -1 : 1) - sy * t.view.y)};
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // glVertexAttribPointer ties each attribute to the buffer bound at that moment, so this has to
    // precede the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), nullptr);
    // GL takes offsets into the bound buffer as pointers.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    // Colour bytes are normalised, so 255 reads as 1.0 in the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    // The unit is not normalised, so 1 reads as 1.0 and stays above the shader's threshold of 0.5.
    glVertexAttribPointer(UNIT_ATTRIBUTE, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, unit)));
    // NOLINTEND(performance-no-int-to-ptr)
    // Only what changes from one batch to the next goes to the driver.
    const Gl::Program* program = nullptr;
    // Uniforms belong to their program and survive a switch away from it, so each program gets the
    // projection once in a call, at its first use.
    std::array<bool, 3> projected{};
    const BatchQueue::Kind* last = nullptr;
    std::optional<Rectangle> lastScissor;
    unsigned second = 0;
    bool unitsEnabled = false;
    for (const auto& batch : batches) {
        const auto& kind = batch.kind;
        // Within a limit, the batch draws only where both cut.
        std::optional<Rectangle> scissor = kind.scissor;
        if (limit) {
            scissor = scissor ? scissor->intersected(*limit) : *limit;
            // Leaves before last is updated, so later batches are compared with what was really
            // set in GL and not with a batch that was skipped.
            if (scissor->isEmpty() || batch.bounds.intersected(*scissor).isEmpty()) continue;
        }
        const bool mixed = batch.secondTexture != 0;
        const std::size_t which = mixed ? 2 : batch.tinted ? 1 : 0;
        const auto& wanted = mixed ? gl->mixed : batch.tinted ? gl->tinted : gl->plain;
        if (program != &wanted) {
            program = &wanted;
            glUseProgram(wanted.name);
            if (!std::exchange(projected[which], true)) {
                glUniform4f(wanted.projection, projection[0], projection[1], projection[2], projection[3]);
                glUniform1i(wanted.sampler, 0);
                if (mixed) glUniform1i(wanted.secondSampler, 1);
            }
        }
        if (mixed != unitsEnabled) {
            unitsEnabled = mixed;
            if (mixed)
                glEnableVertexAttribArray(UNIT_ATTRIBUTE);
            else
                glDisableVertexAttribArray(UNIT_ATTRIBUTE);
        }
        if (!last || lastScissor != scissor) applyScissor(t, scissor);
        if (!last || last->blend != kind.blend) blendFor(kind.blend);
        // The first unit is made active again, because the binding of the main texture below goes
        // to whichever unit is active.
        if (mixed && second != batch.secondTexture) {
            second = batch.secondTexture;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, second);
            glActiveTexture(GL_TEXTURE0);
        }
        if (!last || last->texture != kind.texture) glBindTexture(GL_TEXTURE_2D, kind.texture);
        last = &kind;
        lastScissor = scissor;
        // Refills the same buffer, so the pointers set above stay valid. The fixed indices start
        // at corner 0 of every batch: 8 vertices are 2 quads and take 12 indices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BatchVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.vertices.size() / 4 * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
    }
    // Other programs read no unit.
    if (unitsEnabled) glDisableVertexAttribArray(UNIT_ATTRIBUTE);
}

}  // namespace zubrix
