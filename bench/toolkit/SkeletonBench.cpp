// 50 animated skeletons of one atlas, each of six regions on bones that turn, against as many plain
// moving, turning images of the same atlas as the skeletons have regions, on the same offscreen window and
// waited for with glFinish. The skeletons should cost at most 1.3 times the images.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Window.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {
namespace {

// Times two ways of drawing 300 textured squares a frame into one window. skeletons gives
// SpineUtil an in-memory source and lets DisplayClock move the models, while plainImages works out
// each image's place and rotation itself in a matching layout. Both render the display and then
// wait in glFinish, so an iteration includes the GL work of its frame. The window stays open
// between them, but each makes its own texture and display and resets the services at its end.
constexpr int MODELS = 50;
// Has to agree with ATLAS and SKELETON, which write their six regions and bones out by hand. It
// also sets the picture's width, 32 * 6 = 192.
constexpr int REGIONS = 6;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 1136;
constexpr int SIDE = 32;
constexpr double FRAME = 1.0 / 60;

constexpr std::string_view ATLAS = R"(parts.png
size 192 32
region a 0 0 32 32
region b 32 0 32 32
region c 64 0 32 32
region d 96 0 32 32
region e 128 0 32 32
region f 160 0 32 32
)";

// A chain of six bones, each turning and carrying one region.
constexpr std::string_view SKELETON = R"({
  "bones": {
    "b1": {"x": 10}, "b2": {"parent": "b1", "x": 20}, "b3": {"parent": "b2", "x": 20},
    "b4": {"parent": "b3", "x": 20}, "b5": {"parent": "b4", "x": 20}, "b6": {"parent": "b5", "x": 20}
  },
  "slots": {
    "a": {"bone": "b1"}, "b": {"bone": "b2"}, "c": {"bone": "b3"},
    "d": {"bone": "b4"}, "e": {"bone": "b5"}, "f": {"bone": "b6"}
  },
  "animations": {
    "wave_loop": {
      "bones": {
        "b1": {"rotate": [[0, 0], [1, 40], [2, 0]]}, "b2": {"rotate": [[0, 0], [1, -30], [2, 0]]},
        "b3": {"rotate": [[0, 0], [1, 20], [2, 0]]}, "b4": {"rotate": [[0, 0], [1, -20], [2, 0]]},
        "b5": {"rotate": [[0, 0], [1, 30], [2, 0]]}, "b6": {"rotate": [[0, 0], [1, -40], [2, 0]]}
      }
    }
  }
})";

// The benchmark library may call a function several times to settle its iteration count, so later
// calls reuse the window.
void openWindow() {
    if (!Window::isOpen()) Window::open({"bench", {WIDTH, HEIGHT}, false, true});
}

// Each region gets a flat colour of its own, for example 0xFF4DD0B1 for the first and 0xFF4DE0B1
// for the second. Four rows at the top and bottom are left undrawn.
Ref<Texture> partsPicture() {
    Bitmap picture(SIDE * REGIONS, SIDE);
    for (int x = 0; x < SIDE * REGIONS; ++x)
        for (int y = 4; y < SIDE - 4; ++y) picture.setPixel(x, y, 0xFF4DD0B1 + (x / SIDE) * 0x1000);
    return Texture::fromBitmap(picture);
}

void skeletons(benchmark::State& state) {
    openWindow();
    const auto page = partsPicture();
    SpineSource source;
    // Both loaders answer before they return, so no file access enters the benchmark. Any path
    // that does not end in .atlas gets the skeleton.
    source.loadBytes = [](const std::string& path, std::function<void(std::optional<Bytes>)> answer) {
        answer(toBytes(path.ends_with(".atlas") ? ATLAS : SKELETON));
    };
    // Holding page by value keeps the texture alive for as long as the source is.
    source.loadTexture = [page](const std::string&, std::function<void(Ref<Texture>)> answer) {
        answer(page);
    };
    // Has to come before the first load below, which needs the source.
    SpineUtil::setSource(std::move(source));
    const auto display = Display::create(WIDTH, HEIGHT);
    for (int i = 0; i < MODELS; ++i) {
        const auto model = make<SpineModel>();
        model->load("bench-wave", false);
        // Rows of five.
        const int row = i / 5;
        // Model 49 lands at (520, 960). At rest the last bone lies 10 + 5 * 20 = 110 from the
        // model's origin, within the column step of 120.
        model->setPosition(40 + (i % 5) * 120, 60 + row * 100);
        model->show();
        model->changeAnimation("wave_loop");
        display->stage()->addChild(model);
    }
    for (auto _ : state) {
        // A fixed step rather than real time, so the poses do not depend on how fast the machine
        // is: the two-second loop takes 120 iterations.
        service<DisplayClock>().advanceTime(FRAME);
        display->render();
        glFinish();
    }
    state.counters["draw_calls"] = display->drawCalls();
    display->dispose();
    resetServices();
}

void plainImages(benchmark::State& state) {
    openWindow();
    const auto page = partsPicture();
    const auto display = Display::create(WIDTH, HEIGHT);
    std::vector<Ref<Image>> images;
    for (int i = 0; i < MODELS * REGIONS; ++i) {
        // The regions repeat in atlas order, so image 7 shows the second one, cut from x = 32.
        const auto image = make<Image>(Texture::region(page, {double(i % REGIONS * SIDE), 0, SIDE, SIDE}));
        // Half the side on both axes, so an image turns about its centre.
        image->setPivotX(SIDE / 2.0);
        image->setPivotY(SIDE / 2.0);
        display->stage()->addChild(image);
        images.push_back(image);
    }
    double time = 0;
    for (auto _ : state) {
        time += FRAME;
        for (std::size_t i = 0; i < images.size(); ++i) {
            // The index shifts the phase, so neighbours differ. The swing stays between -0.5 and
            // 0.5.
            const double swing = std::sin(time + i) * 0.5;
            // A model's regions together, models in rows of five.
            const std::size_t model = i / REGIONS;
            const std::size_t row = model / 5;
            // Image 13 is region 1 of model 2 in row 0, so it sits 20 from (280, 60) in the
            // direction of its swing.
            images[i]->setPosition(40 + (model % 5) * 120 + (i % REGIONS) * 20 * std::cos(swing),
                                   60 + row * 100 + (i % REGIONS) * 20 * std::sin(swing));
            images[i]->setRotation(swing);
        }
        display->render();
        glFinish();
    }
    display->dispose();
    resetServices();
}

BENCHMARK(skeletons)->Name("toolkit/50 skeletons")->Unit(benchmark::kMillisecond);
BENCHMARK(plainImages)->Name("toolkit/50 skeletons, plain images")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
