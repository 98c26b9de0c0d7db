// A countdown that sets its text every frame, and a Japanese text that changes a thousand times. The first
// should draw nothing when the text stays, and the second should leave as many GL textures alive as before.

#include <string>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Window.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

constexpr PixelSize WINDOW{320, 240};
constexpr int CHANGES = 1000;
// GL names are handed out from 1 upwards and reused once freed, so live textures lie below this.
constexpr GLuint HIGHEST_NAME = 8192;

int liveTextures() {
    int live = 0;
    for (GLuint name = 1; name <= HIGHEST_NAME; ++name) live += glIsTexture(name) == GL_TRUE;
    return live;
}

struct Scene {
    Ref<Display> display;
    Ref<ColorTextField> field;

    explicit Scene(const std::string& text) {
        Window::open({"bench", WINDOW, false, true});
        display = Display::create(WINDOW.width, WINDOW.height);
        field = make<ColorTextField>(WINDOW.width, 40, text);
        display->stage()->addChild(field);
        display->render();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() { resetServices(); }
};

void sameTextEveryFrame(benchmark::State& state) {
    Scene scene("残り 10 秒");
    double drawn = 0;
    for (auto _ : state) {
        scene.field->setText("残り 10 秒");
        drawn += scene.display->render();
    }
    state.counters["draws_per_frame"] = drawn / double(state.iterations());
}
BENCHMARK(sameTextEveryFrame)->Name("text/same_text_every_frame");

void japaneseChanges(benchmark::State& state) {
    Scene scene("残り 0 回");
    const int before = liveTextures();
    int changes = 0;
    for (auto _ : state) {
        for (int i = 0; i < CHANGES; ++i) {
            scene.field->setText("残り " + std::to_string(++changes) + " 回");
            scene.display->render();
        }
    }
    state.counters["texture_growth"] = liveTextures() - before;
}
BENCHMARK(japaneseChanges)->Name("text/1000_japanese_changes")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
