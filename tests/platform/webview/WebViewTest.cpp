#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Services.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Window.h"
#include "platform/webview/WebView.h"

namespace zubrix {
namespace {

constexpr PixelSize PAGE{64, 48};

bool waitFor(const std::function<bool()>& condition) {
    // Only a guard against a hang: every wait ends on its condition long before.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        FrameLoop::step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct WebViewTest : testing::Test {
    Ref<Object> owner = make<Object>();
    std::vector<std::string> events;

    void SetUp() override { Window::open({"test", {64, 48}, false, true}); }
    void TearDown() override { resetServices(); }

    Ref<WebView> makeView() {
        auto view = WebView::create(PAGE);
        view->loadStarted().connect(owner.get(), [this](const std::string& url) { events.push_back("started " + url); });
        view->loadFinished().connect(owner.get(), [this](const std::string& url) { events.push_back("finished " + url); });
        view->loadFailed().connect(owner.get(), [this](const std::string& url, const std::string&) {
            events.push_back("failed " + url);
        });
        return view;
    }
};

TEST_F(WebViewTest, APagesPixelsArriveInTheTexture) {
    const auto view = makeView();
    view->load("data:text/html,<body style='margin:0;background:rgb(255,0,0)'></body>");
    ASSERT_TRUE(waitFor([&] { return view->hasPicture() && view->texture()->toBitmap().pixel(32, 24) == 0xFFFF0000u; }));
    EXPECT_EQ(view->texture()->toBitmap().width(), PAGE.width);
}

}  // namespace
}  // namespace zubrix
