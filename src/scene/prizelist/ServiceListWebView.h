#pragma once

#include <string>

#include "platform/core/Object.h"

namespace zubrix {

class Image;
class PrizeListScene;
class RenderTexture;
class TaskQueue;
class WebView;
class WebViewSprite;

// The service list as a web page inside the prize list: a web view in a rectangle of the scene, and a
// still capture of it that can stand in for it while something is drawn over it.
//
// What a caller can rely on:
// - Where the engine cannot start, or gives no view, every operation does nothing: the list goes on
//   without its page. Its load events are heard and change nothing.
// - The rectangle is in design points on both axes, on the scene; the page gets as many pixels a point as
//   the window shows, so it is as sharp as the screen. Until one is set, the page spans the stage's width
//   over the design's height, as the list does beside the design area on a wide screen.
// - The view shows only while visible, on top of the scene's children; disposal takes it off and frees it.
class ServiceListWebView : public Object {
public:
    explicit ServiceListWebView(PrizeListScene& scene) : scene(refOf(&scene)) {}

    void setWebViewVisible(bool visible);
    void setWebViewRect(double x, double y, double width, double height);
    // Loads the address. A set-up's queue may be given; the load does not wait for it.
    void setURL(const std::string& url, TaskQueue* queue = nullptr);
    // Puts a still picture of the view's rectangle on the image, at the rectangle's size in points.
    void captureImage(Image& image);

    // Window pixels a design point, which the page is drawn at.
    double verticalScale() const { return verticalScale_; }
    bool isWebViewVisible() const;
    WebView* webView() const;
    const Ref<WebViewSprite>& page() const { return page_; }

protected:
    void init() override;
    void onDispose() override;

private:
    Weak<PrizeListScene> scene;
    double verticalScale_ = 1;
    Ref<WebViewSprite> page_;
    // Made once, at the rectangle's size; a new size makes a new one.
    Ref<RenderTexture> capture;
};

}  // namespace zubrix
