/*
 * Drives a `ServiceListWebView` against a live development server and a real web engine, checking
 * the page both as an object in the scene and as the engine's own surface. Each test opens the
 * prize list first, since the view is built on that scene, and skips itself where no engine is
 * available. Sizes are compared in two units: the stage's for the page and the captured image, and
 * those multiplied by `verticalScale()` for the web view.
 */
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "devserver/ChargePages.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/webview/WebView.h"
#include "platform/webview/WebViewSprite.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/ServiceListWebView.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"

namespace zubrix {
namespace {

// The development server's service page in a rectangle of the prize list, shown, captured and taken off.
TEST(ServiceListWebView, ShowsThePageInItsRectangleAndCapturesIt) {
    ServerApp app;
    const auto scene = HomeScreen::open(*app, 0);
    const auto view = make<ServiceListWebView>(*scene);
    // Without an engine `webView()` is null, and the checks below dereference it.
    if (!view->webView()) GTEST_SKIP() << "the web engine cannot start here";
    view->setWebViewRect(0, 160, 640, 800);
    view->setURL("http://" + app.server->address().text() + devserver::ChargePages::SERVICES_PATH +
                 "?lang=en");
    EXPECT_FALSE(view->isWebViewVisible()) << "hidden until asked";
    view->setWebViewVisible(true);
    // The test never adds the page itself: showing it attaches it to the scene, and hiding it
    // detaches it again.
    EXPECT_EQ(view->page()->parent(), scene.get());
    ASSERT_TRUE(app->waitUntil(
        [&] {
            // Lets real time pass between polls while the page loads.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Loading must have ended and a picture must exist, as the capture below needs one.
            return !view->webView()->isLoading() && view->webView()->hasPicture();
        },
        "the page", 20 * 60 * 1000));
    EXPECT_NE(view->webView()->url().find("/page/services"), std::string::npos);
    EXPECT_EQ(view->page()->y(), 160);
    // At a scale of 1.5, a rectangle 800 high would give a web view 1200 high.
    EXPECT_EQ(view->webView()->size().height, static_cast<int>(800 * view->verticalScale()));

    // Starts at 8 by 8, so the sizes checked next can only come from the capture, which follows
    // the rectangle and not the scaled web view.
    const auto image = make<Image>(Texture::empty(8, 8));
    view->captureImage(*image);
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 800);

    view->setWebViewVisible(false);
    EXPECT_FALSE(view->page()->parent());
    // Fetched before `dispose()`, so that the check after it need not go through the disposed
    // view.
    const auto page = view->page();
    view->dispose();
    EXPECT_TRUE(page->isDisposed());
}

// On a wide screen the list spans the stage beside the design area, and so does its page until it is framed.
TEST(ServiceListWebView, SpansTheWholeListOfAWideScreen) {
    Options options;
    options.size = WindowSize{852, 1136};
    ServerApp app(options);
    const auto scene = HomeScreen::open(*app, 0);
    const auto view = make<ServiceListWebView>(*scene);
    if (!view->webView()) GTEST_SKIP() << "the web engine cannot start here";
    // No `setWebViewRect` call comes first, so the default frame is what gets measured.
    view->setWebViewVisible(true);
    const auto place = view->page()->boundsIn(nullptr);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.width, 852);
    // Rounded to the nearest whole number: a scale of 0.8 would give 681.6, hence 682.
    EXPECT_EQ(view->webView()->size().width, static_cast<int>(std::lround(852 * view->verticalScale())));
    view->dispose();
}

}  // namespace
}  // namespace zubrix
