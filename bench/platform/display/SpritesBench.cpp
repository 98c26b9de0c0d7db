// 5,000 moving, rotating sprites of one atlas, drawn by the display framework, by SDL's own 2D renderer and
// by bare GL from vertices made beforehand, each on the same offscreen window size and waited for with
// glFinish. The framework should need one draw call, cost no more than SDL's renderer and at most a fifth
// more than bare GL; a frame in which nothing moved should draw nothing.

#include <cmath>
#include <numbers>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/display/Display.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Window.h"

namespace zubrix {
namespace {

constexpr int SPRITES = 5000;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 1136;
// The side of a sprite as drawn; ATLAS_SIDE is that of its picture in the atlas, so each picture
// is shrunk from 64 to 24.
constexpr int SIDE = 24;
constexpr int PICTURES = 4;
constexpr int ATLAS_SIDE = 64;
// Frames of motion made beforehand for bare GL, which then cycles through them.
constexpr int RECORDED_FRAMES = 60;

// The centre, the angle in radians, and what a frame adds to each: vx, vy and spin. picture counts
// from 0 along the atlas.
struct Sprite {
    double x, y, angle, vx, vy, spin;
    int picture;
};

// Uses no random numbers, so all three benchmarks start from the same sprites and move() takes
// them along the same paths.
std::vector<Sprite> scatter() {
    std::vector<Sprite> sprites;
    for (int i = 0; i < SPRITES; ++i) {
        const double a = i * 2.399963;  // the golden angle spreads them evenly
        // At most 299 from the middle across and 499 down, so every sprite's centre starts inside
        // the window: x from 21 to 619, y from 69 to 1067. The speeds are at most 2 a frame either
        // way.
        sprites.push_back({WIDTH / 2.0 + std::cos(a) * (i % 300), HEIGHT / 2.0 + std::sin(a) * (i % 500), a,
                           std::cos(a * 3) * 2, std::sin(a * 5) * 2, 0.02 + (i % 7) * 0.01, i % PICTURES});
    }
    return sprites;
}

void move(std::vector<Sprite>& sprites) {
    for (auto& sprite : sprites) {
        sprite.x += sprite.vx;
        sprite.y += sprite.vy;
        // The sprite may pass the edge by one step; the turned speed then takes it back. At 639
        // with a speed of 2 it reaches 641, turns, and is at 639 again a frame later.
        if (sprite.x < 0 || sprite.x > WIDTH) sprite.vx = -sprite.vx;
        if (sprite.y < 0 || sprite.y > HEIGHT) sprite.vy = -sprite.vy;
        sprite.angle += sprite.spin;
    }
}

// Four coloured discs side by side.
Bitmap atlasPicture() {
    Bitmap atlas(ATLAS_SIDE * PICTURES, ATLAS_SIDE);
    const std::uint32_t colours[PICTURES] = {0xFFFF8A65, 0xFFFFC83D, 0xFF4DD0B1, 0xFFFF5722};
    for (int p = 0; p < PICTURES; ++p) {
        for (int y = 0; y < ATLAS_SIDE; ++y) {
            for (int x = 0; x < ATLAS_SIDE; ++x) {
                // The half measures from the pixel's centre, which makes the disc symmetric: x
                // runs from -31.5 to 31.5 about the middle.
                const double dx = x - ATLAS_SIDE / 2.0 + 0.5;
                const double dy = y - ATLAS_SIDE / 2.0 + 0.5;
                // Compares squares to spare the root: 64 * 64 / 4 is 1024, the square of the
                // radius 32. Pixels outside the disc are left as the new bitmap has them.
                if (dx * dx + dy * dy < ATLAS_SIDE * ATLAS_SIDE / 4.0)
                    atlas.setPixel(p * ATLAS_SIDE + x, y, colours[p]);
            }
        }
    }
    return atlas;
}

// frameworkSprites and bareGlSprites share one window: whichever runs first opens it, and neither
// closes it.
void openWindow() {
    if (!Window::isOpen()) Window::open({"bench", {WIDTH, HEIGHT}, false, true});
}

void frameworkSprites(benchmark::State& state) {
    openWindow();
    const auto display = Display::create(WIDTH, HEIGHT);
    const auto atlas = Texture::fromBitmap(atlasPicture());
    auto sprites = scatter();
    std::vector<Ref<Image>> images;
    for (const auto& sprite : sprites) {
        // All the images are regions of one texture, so no change of texture has to break up the
        // batch; picture 2 starts at x = 128.
        const auto image = make<Image>(Texture::region(
            atlas, {static_cast<double>(sprite.picture * ATLAS_SIDE), 0, ATLAS_SIDE, ATLAS_SIDE}));
        image->setLocalSize(SIDE, SIDE);
        // With the pivot in the middle, the position is the sprite's centre and it turns about
        // that, as in the other two benchmarks.
        image->setPivotX(SIDE / 2.0);
        image->setPivotY(SIDE / 2.0);
        display->stage()->addChild(image);
        images.push_back(image);
    }
    for (auto _ : state) {
        // The motion is timed here, as it is with SDL's renderer; bare GL has it worked out
        // beforehand.
        move(sprites);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            images[i]->setPosition(sprites[i].x, sprites[i].y);
            images[i]->setRotation(sprites[i].angle);
        }
        display->render();
        glFinish();
    }
    state.counters["draw_calls"] = display->drawCalls();
    // Rendered once more with nothing moved since the last frame, outside the timed loop, to count
    // the draw calls of an unchanged frame.
    display->render();
    state.counters["unchanged_frame_draw_calls"] = display->drawCalls();
    display->dispose();
}

// 320 and 568 are half of WIDTH and HEIGHT and have to change with them. The y axis is turned
// over, as GL's points up: (0, 0) lands on (-1, 1), the top left corner.
const char* const VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec2 uv;
varying vec2 texel;
void main() {
    texel = uv;
    gl_Position = vec4(position.x / 320.0 - 1.0, 1.0 - position.y / 568.0, 0.0, 1.0);
})";

// GLSL ES has no default float precision in fragment shaders, so it has to be declared.
const char* const FRAGMENT_SHADER = R"(
precision mediump float;
varying vec2 texel;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, texel);
})";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Two triangles a sprite: x, y, u, v for each corner.
std::vector<float> verticesOf(const std::vector<Sprite>& sprites) {
    std::vector<float> vertices;
    // Six corners of four floats for each sprite: 120,000 floats for 5000 sprites.
    vertices.reserve(sprites.size() * 6 * 4);
    for (const auto& sprite : sprites) {
        // Half the side is multiplied in here, so the sums below turn and scale at once. At angle
        // 0, c is 12 and s is 0, and the corner (-1, -1) lies 12 left of and 12 above the centre.
        const double c = std::cos(sprite.angle) * SIDE / 2;
        const double s = std::sin(sprite.angle) * SIDE / 2;
        // The picture's share of the atlas's width: picture 2 spans 0.5 to 0.75.
        const double u0 = static_cast<double>(sprite.picture) / PICTURES;
        const double u1 = u0 + 1.0 / PICTURES;
        const double corners[4][4] = {{-1, -1, u0, 0}, {1, -1, u1, 0}, {-1, 1, u0, 1}, {1, 1, u1, 1}};
        // The two triangles share the diagonal from corner 1 to corner 2. Without an index buffer,
        // those two corners are written twice.
        for (const int corner : {0, 1, 2, 1, 3, 2}) {
            const auto& k = corners[corner];
            vertices.push_back(static_cast<float>(sprite.x + k[0] * c - k[1] * s));
            vertices.push_back(static_cast<float>(sprite.y + k[0] * s + k[1] * c));
            vertices.push_back(static_cast<float>(k[2]));
            vertices.push_back(static_cast<float>(k[3]));
        }
    }
    return vertices;
}

void bareGlSprites(benchmark::State& state) {
    openWindow();
    const Bitmap picture = atlasPicture();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The texture has no mipmaps, and GL's default minifying filter needs them: without this line
    // the texture would be incomplete and the discs would not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.data());
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    // Locations take effect only when the program is linked, so they are bound before that. The 0
    // and 1 are those of the attribute calls further down.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glLinkProgram(program);
    glUseProgram(program);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, WIDTH, HEIGHT);

    auto sprites = scatter();
    std::vector<std::vector<float>> frames;
    for (int i = 0; i < RECORDED_FRAMES; ++i) {
        // Moves before it records, as the other two move before they draw, so the first frame
        // shows the same positions in all three.
        move(sprites);
        frames.push_back(verticesOf(sprites));
    }
    constexpr GLsizei STRIDE = 4 * sizeof(float);
    std::size_t next = 0;
    for (auto _ : state) {
        // Starts over after the last recorded frame. The sprites jump there, but every frame has
        // the same number of vertices.
        const auto& vertices = frames[next++ % frames.size()];
        glClearColor(1, 0.96f, 0.91f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Sends all 480,000 bytes anew each frame. Replacing the whole store lets the driver hand
        // out fresh memory instead of waiting for a draw that still reads the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
        // GL takes an offset into the bound buffer as a pointer.
        glVertexAttribPointer(
            1, 2, GL_FLOAT, GL_FALSE, STRIDE,
            reinterpret_cast<const void*>(2 * sizeof(float)));  // NOLINT(performance-no-int-to-ptr)
        // Four floats make a vertex, so this one call draws 30,000 of them.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
        Window::present();
        glFinish();
    }
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(program);
    glDeleteTextures(1, &texture);
}

// SDL's renderer makes a window and context of its own, so it runs last.
void sdlRendererSprites(benchmark::State& state) {
    // SDL reads the hint when it creates the renderer, so it has to be set before. It asks for the
    // same GL ES 2 that the others draw with.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        SDL_DestroyWindow(window);
        return;
    }
    Bitmap picture = atlasPicture();
    // The surface only borrows the bitmap's pixels, so picture must outlive it; the texture takes
    // its own copy, after which the surface can go. RGBA32 means the bytes in the order R, G, B,
    // A, as in the bare GL upload.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.data(), picture.width(), picture.height(), 32, picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto sprites = scatter();
    for (auto _ : state) {
        move(sprites);
        SDL_SetRenderDrawColor(renderer, 0xFF, 0xF6, 0xE9, 0xFF);
        SDL_RenderClear(renderer);
        for (const auto& sprite : sprites) {
            const SDL_Rect source{sprite.picture * ATLAS_SIDE, 0, ATLAS_SIDE, ATLAS_SIDE};
            // SDL places a sprite by its top left corner, hence half the side less than the
            // centre.
            const SDL_FRect target{static_cast<float>(sprite.x - SIDE / 2.0),
                                   static_cast<float>(sprite.y - SIDE / 2.0), SIDE, SIDE};
            // SDL wants degrees, and with no centre given it turns the sprite about the middle of
            // the target.
            SDL_RenderCopyExF(renderer, texture, &source, &target, sprite.angle * 180 / std::numbers::pi,
                              nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        glFinish();
    }
    // The renderer frees its remaining textures when it goes, so the texture is destroyed before
    // it, and the window last.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

// Benchmarks run in the order they are registered, so the SDL one has to stay the last of these.
BENCHMARK(frameworkSprites)->Name("display/5000 sprites")->Unit(benchmark::kMillisecond);
BENCHMARK(bareGlSprites)->Name("display/5000 sprites, bare GL")->Unit(benchmark::kMillisecond);
BENCHMARK(sdlRendererSprites)->Name("display/5000 sprites, SDL renderer")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
