// A list of 10,000 rows and one of 100, scrolled back and forth over the same stretch a frame at a time and
// drawn on an offscreen window. Only the rows in view have renderers, so the long list should cost no more
// than a tenth beyond the short one.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/ListItemRenderer.h"
#include "platform/display/Display.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Window.h"

namespace zubrix {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 1136;
constexpr double ROW_HEIGHT = 60;
// Both lists scroll over the part that the short one has, 7 points a frame.
constexpr double STRETCH = 100 * ROW_HEIGHT - HEIGHT;
constexpr double STEP = 7;

class Row : public ListItemRenderer {
protected:
    void initialize() override {
        setSize(WIDTH, ROW_HEIGHT);
        quad = make<Quad>(WIDTH - 20, ROW_HEIGHT - 4);
        quad->setPosition(10, 2);
        addChild(quad);
    }
    void commitData() override {
        if (quad)
            quad->setColor(0x203040 + static_cast<std::uint32_t>(std::any_cast<int>(data()) % 64) * 0x020202);
    }

private:
    Ref<Quad> quad;
};

void scrollRows(benchmark::State& state, int rows) {
    if (!Window::isOpen()) Window::open({"bench", {WIDTH, HEIGHT}, false, true});
    const auto display = Display::create(WIDTH, HEIGHT);
    std::vector<std::any> items;
    for (int index = 0; index < rows; ++index) items.emplace_back(index);
    const auto list = make<List>();
    list->setItemRendererFactory([] { return make<Row>(); });
    list->setTypicalItem(0);
    list->setDataProvider(make<ListCollection>(std::move(items)));
    list->setSize(WIDTH, HEIGHT);
    display->stage()->addChild(list);
    double position = 0;
    double step = STEP;
    for (auto _ : state) {
        position += step;
        if (position < 0 || position > STRETCH) step = -step;
        list->setVerticalScrollPosition(position);
        display->render();
        glFinish();
    }
    state.counters["renderers"] = list->rendererCount();
    display->dispose();
}

void scrollShortList(benchmark::State& state) {
    scrollRows(state, 100);
}

void scrollLongList(benchmark::State& state) {
    scrollRows(state, 10000);
}

BENCHMARK(scrollShortList)->Name("controls/scroll 100 rows")->Unit(benchmark::kMillisecond);
BENCHMARK(scrollLongList)->Name("controls/scroll 10000 rows")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
