#include <GLES2/gl2.h>
#include <SDL.h>

#include "OffscreenWindow.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Window.h"

namespace zubrix {
namespace {

using WindowTest = OffscreenWindowTest;

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

TEST_F(WindowTest, OffersAnEs2ContextWithStencilWhosePictureOffscreenOutlivesPresent) {
    EXPECT_TRUE(Window::isOpen());
    EXPECT_EQ(Window::size(), SIZE);
    EXPECT_THROW(Window::open({"again", SIZE, false, true}), std::logic_error);

    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(stencil, 8);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(glGetString(GL_VERSION))).substr(0, 10),
              "OpenGL ES ");

    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Window::present();
    std::uint8_t pixel[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
}

TEST_F(WindowTest, StartsActiveAndLosingTheFocusGoesToTheBackgroundOnce) {
    const auto owner = make<Object>();
    std::string log;
    Window::activated().connect(owner.get(), [&] { log += "+"; });
    Window::deactivated().connect(owner.get(), [&] { log += "-"; });
    int exposures = 0;
    Window::exposed().connect(owner.get(), [&] { ++exposures; });
    EXPECT_TRUE(Window::isActive());

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    FrameLoop::step();
    EXPECT_FALSE(Window::isActive());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    FrameLoop::step();
    EXPECT_EQ(log, "-+");
    EXPECT_EQ(exposures, 1);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRun) {
    int frames = 0;
    const auto owner = make<Object>();
    FrameLoop::frame().connect(owner.get(), [&] {
        if (++frames == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    FrameLoop::setFrameRate(1000);
    FrameLoop::run();
    EXPECT_EQ(frames, 3);
}

TEST(WindowOpen, WithoutADisplaySaysSoAndStaysClosed) {
    // The windows of earlier tests leave the video subsystem up for later ones (see Window::open); only a
    // fresh start of it looks for a display.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ::setenv("SDL_VIDEODRIVER", "nowhere", 1);
    EXPECT_THROW(Window::open({"none", {10, 10}}), std::runtime_error);
    EXPECT_FALSE(Window::isOpen());
    EXPECT_EQ(Window::size(), PixelSize{});
    ::unsetenv("SDL_VIDEODRIVER");
    resetServices();
}

TEST(WindowFit, FitScreenOpensTheLargestWindowOfTheShape) {
    Window::open({"tall", {640, 1136}, true, true});
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0);
    const PixelSize size = Window::size();
    EXPECT_EQ(size.height, std::min(screen.h, screen.w * 1136 / 640));
    EXPECT_NEAR(size.width, size.height * 640.0 / 1136, 1);
    resetServices();
}

TEST_F(WindowTest, KeepAwakeHoldsOffTheScreenSaver) {
    EXPECT_FALSE(Window::keepsAwake());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    Window::setKeepAwake(true);
    EXPECT_TRUE(Window::keepsAwake());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

}  // namespace
}  // namespace zubrix
