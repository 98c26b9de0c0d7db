// The GL functions that drawing calls during a frame, defined here so that they pass through GlTape on their
// way to the driver's own, which dlsym finds after this program. Calls that make or delete GL objects, or
// ask the driver something, go straight to the driver: a replay must neither make objects nor wait for
// answers.

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>

#include "GlTape.h"

namespace {

using zubrix::GlTape;

// Finds the next definition of `name` after this program's own. A plain lookup could return the
// wrapper defined below, which would then call itself without end. Each wrapper keeps the result
// in a static, so the search runs once, at the wrapper's first call, and a missing function throws
// there.
template <class F> F driver(const char* name) {
    auto* found = dlsym(RTLD_NEXT, name);
    if (!found) throw std::runtime_error(std::string("the GL driver lacks ") + name);
    return reinterpret_cast<F>(found);
}

// A copy of the data that a call reads, kept for its replay.
std::shared_ptr<std::string> copied(const void* data, std::size_t size) {
    // The caller may free or reuse its memory as soon as the call returns, so the bytes are taken
    // now. They are shared because std::function copies its callable, and copies of a recorded
    // call then use one block. Null stays null, which GL treats differently from empty data.
    return data ? std::make_shared<std::string>(static_cast<const char*>(data), size) : nullptr;
}
// Gives back null for a null copy, so that a replay passes just what the app passed.
const void* bytesOf(const std::shared_ptr<std::string>& copy) {
    return copy ? copy->data() : nullptr;
}

// Follows the driver's GL_UNPACK_ALIGNMENT, whose initial value in GL is 4. glPixelStorei below
// keeps it up to date, and pictureBytes needs it to know how long each row is.
GLint unpackAlignment = 4;

// The bytes of a picture that glTexImage2D and glTexSubImage2D read.
std::size_t pictureBytes(GLsizei width, GLsizei height, GLenum format) {
    const std::size_t pixel = format == GL_RGBA              ? 4
                              : format == GL_RGB             ? 3
                              : format == GL_LUMINANCE_ALPHA ? 2
                                                             : 1;
    const std::size_t alignment = static_cast<std::size_t>(unpackAlignment);
    // Rows start at multiples of the alignment, so each length is rounded up. An RGB picture 5
    // wide has 15 bytes of pixels a row; with alignment 4 that gives (15 + 3) / 4 * 4 = 16, and
    // two such rows take 32 bytes.
    const std::size_t row = (static_cast<std::size_t>(width) * pixel + alignment - 1) / alignment * alignment;
    return row * static_cast<std::size_t>(height);
}

}  // namespace

// Records the call with its arguments as they are, then makes it.
#define PASS(name, ...)                                                    \
    static const auto next = driver<decltype(&::name)>(#name);             \
    if (GlTape::isRecording()) GlTape::record([=] { next(__VA_ARGS__); }); \
    GlTape::timed([&] { next(__VA_ARGS__); })

extern "C" {

// The wrappers built on PASS take plain values, which the recorded lambda captures by copy.
// Recording comes before the timed call, so its cost stays out of the driver's time. A replay
// calls the driver's function directly, past the wrapper, and so is neither recorded nor timed
// again.
void glBindFramebuffer(GLenum target, GLuint framebuffer) {
    PASS(glBindFramebuffer, target, framebuffer);
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    PASS(glViewport, x, y, width, height);
}
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    PASS(glScissor, x, y, width, height);
}
void glEnable(GLenum capability) {
    PASS(glEnable, capability);
}
void glDisable(GLenum capability) {
    PASS(glDisable, capability);
}
void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    PASS(glColorMask, red, green, blue, alpha);
}
void glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    PASS(glClearColor, red, green, blue, alpha);
}
void glClearStencil(GLint value) {
    PASS(glClearStencil, value);
}
void glClear(GLbitfield mask) {
    PASS(glClear, mask);
}
void glStencilFunc(GLenum function, GLint reference, GLuint mask) {
    PASS(glStencilFunc, function, reference, mask);
}
void glStencilOp(GLenum fail, GLenum depthFail, GLenum pass) {
    PASS(glStencilOp, fail, depthFail, pass);
}
void glBlendFunc(GLenum source, GLenum destination) {
    PASS(glBlendFunc, source, destination);
}
void glUseProgram(GLuint program) {
    PASS(glUseProgram, program);
}
void glUniform1i(GLint location, GLint value) {
    PASS(glUniform1i, location, value);
}
void glUniform2f(GLint location, GLfloat x, GLfloat y) {
    PASS(glUniform2f, location, x, y);
}
void glUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    PASS(glUniform4f, location, x, y, z, w);
}
void glActiveTexture(GLenum unit) {
    PASS(glActiveTexture, unit);
}
void glBindTexture(GLenum target, GLuint texture) {
    PASS(glBindTexture, target, texture);
}
void glTexParameteri(GLenum target, GLenum name, GLint value) {
    PASS(glTexParameteri, target, name, value);
}
void glBindBuffer(GLenum target, GLuint buffer) {
    PASS(glBindBuffer, target, buffer);
}
void glEnableVertexAttribArray(GLuint index) {
    PASS(glEnableVertexAttribArray, index);
}
void glDisableVertexAttribArray(GLuint index) {
    PASS(glDisableVertexAttribArray, index);
}
// Drawing reads its vertices from bound buffers, so the pointer is an offset and stays valid.
void glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                           const void* pointer) {
    PASS(glVertexAttribPointer, index, size, type, normalized, stride, pointer);
}
// As with the vertex pointer, only the value of `indices` is kept, not what it points to: a replay
// depends on it being an offset into a bound index buffer.
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    PASS(glDrawElements, mode, count, type, indices);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    PASS(glDrawArrays, mode, first, count);
}

void glPixelStorei(GLenum name, GLint value) {
    // Noted even when nothing is being recorded, since an alignment set earlier still governs
    // pictures uploaded during a later recording.
    if (name == GL_UNPACK_ALIGNMENT) unpackAlignment = value;
    PASS(glPixelStorei, name, value);
}

// PASS would keep only the pointer, which may be stale by the time of a replay, so this and the
// other calls that read the app's memory are written out with a copy.
void glUniform1fv(GLint location, GLsizei count, const GLfloat* values) {
    static const auto next = driver<decltype(&::glUniform1fv)>("glUniform1fv");
    if (GlTape::isRecording()) {
        const auto copy = copied(values, sizeof(GLfloat) * static_cast<std::size_t>(count));
        GlTape::record([=] { next(location, count, static_cast<const GLfloat*>(bytesOf(copy))); });
    }
    // The live call reads the app's own data; the copy serves the replay alone.
    GlTape::timed([&] { next(location, count, values); });
}

void glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) {
    static const auto next = driver<decltype(&::glUniformMatrix4fv)>("glUniformMatrix4fv");
    if (GlTape::isRecording()) {
        // A matrix has 16 floats, so `count` 2 copies 2 * 16 * 4 = 128 bytes.
        const auto copy = copied(values, sizeof(GLfloat) * 16 * static_cast<std::size_t>(count));
        GlTape::record([=] { next(location, count, transpose, static_cast<const GLfloat*>(bytesOf(copy))); });
    }
    GlTape::timed([&] { next(location, count, transpose, values); });
}

void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    static const auto next = driver<decltype(&::glBufferData)>("glBufferData");
    if (GlTape::isRecording()) {
        // Null data only reserves storage of `size` bytes. The copy is then null too, and the
        // replay reserves the same storage without filling it.
        const auto copy = copied(data, static_cast<std::size_t>(size));
        GlTape::record([=] { next(target, size, bytesOf(copy), usage); });
    }
    GlTape::timed([&] { next(target, size, data, usage); });
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    static const auto next = driver<decltype(&::glTexImage2D)>("glTexImage2D");
    if (GlTape::isRecording()) {
        // Null pixels make a texture without contents, and the replay repeats that. The size
        // depends on the alignment in force now, so it has to be worked out here and not at the
        // replay.
        const auto copy = copied(pixels, pictureBytes(width, height, format));
        GlTape::record(
            [=] { next(target, level, internalFormat, width, height, border, format, type, bytesOf(copy)); });
    }
    GlTape::timed([&] { next(target, level, internalFormat, width, height, border, format, type, pixels); });
}

void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const void* pixels) {
    static const auto next = driver<decltype(&::glTexSubImage2D)>("glTexSubImage2D");
    if (GlTape::isRecording()) {
        // Width and height are those of the replaced rectangle, not of the whole texture, so just
        // that part is copied.
        const auto copy = copied(pixels, pictureBytes(width, height, format));
        GlTape::record([=] { next(target, level, x, y, width, height, format, type, bytesOf(copy)); });
    }
    GlTape::timed([&] { next(target, level, x, y, width, height, format, type, pixels); });
}

// A swap ends a frame.
void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto next = driver<decltype(&::SDL_GL_SwapWindow)>("SDL_GL_SwapWindow");
    // The `true` closes the recorded frame with the swap as its last call, so a replay presents
    // its picture as well.
    if (GlTape::isRecording()) GlTape::record([=] { next(window); }, true);
    // Time spent in the swap counts as the driver's, not as the app's own work.
    GlTape::timed([&] { next(window); });
}

}  // extern "C"
