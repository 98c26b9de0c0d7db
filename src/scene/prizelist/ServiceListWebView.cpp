/*
 * Keeps a web view wrapped in a sprite, which the prize list scene can show, move and load, and
 * can copy into an image. init makes the page, or leaves page_ null when the view cannot be
 * created; the other operations test page_ first and then do nothing. Disposal returns to that
 * same null state.
 */
#include "scene/prizelist/ServiceListWebView.h"

#include <cmath>

#include "engine/Engine.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"
#include "platform/webview/WebView.h"
#include "platform/webview/WebViewSprite.h"
#include "scene/prizelist/PrizeListScene.h"
#include "toolkit/text/PartialBitmapFont.h"

namespace zubrix {

void ServiceListWebView::init() {
    Object::init();
    // Set before the view is made, since its pixel size is worked out from this: 640 points at a
    // scale of 1.5 make 960 pixels.
    verticalScale_ = PartialBitmapFont::pixelsPerPoint();
    // The list spans the stage, beside the design area too, and so does a page opened over it.
    const double width = Engine::stageWidth();
    const double height = Engine::sceneHeight();
    Ref<WebView> view;
    try {
        view = WebView::create({static_cast<int>(std::lround(width * verticalScale_)),
                                static_cast<int>(std::lround(height * verticalScale_))});
    } catch (const WebViewError& error) {
        trace(std::string("[ServiceListWebView] no page: ") + error.what());
        return;
    }
    page_ = make<WebViewSprite>(view);
    page_->setName("serviceListWebView");
    // As a child of the scene the page counts x from the scene's origin, so the negative offset
    // takes it back to the stage's left edge.
    page_->setX(-Engine::sceneX());
    page_->setViewSize(width, height, verticalScale_);
    // The list does not follow its page's loads.
    view->loadStarted().connect(this, [](const std::string&) {});
    view->loadFinished().connect(this, [](const std::string&) {});
}

void ServiceListWebView::setWebViewVisible(bool visible) {
    if (!page_) return;
    const auto owner = scene.lock();
    // When the scene is gone or disposed, a call to show the page falls through to the branch that
    // takes it off its parent.
    if (visible && owner && !owner->isDisposed()) {
        owner->addChild(page_);
    } else {
        page_->removeFromParent();
    }
}

bool ServiceListWebView::isWebViewVisible() const {
    return page_ && page_->parent();
}

void ServiceListWebView::setWebViewRect(double x, double y, double width, double height) {
    // An empty or negative rectangle is ignored, and the page keeps the one it had.
    if (!page_ || width <= 0 || height <= 0) return;
    page_->setPosition(x, y);
    page_->setViewSize(width, height, verticalScale_);
}

void ServiceListWebView::setURL(const std::string& url, TaskQueue*) {
    if (page_) page_->webView()->load(url);
}

WebView* ServiceListWebView::webView() const {
    return page_ ? page_->webView().get() : nullptr;
}

void ServiceListWebView::captureImage(Image& image) {
    if (!page_) return;
    const double width = page_->viewWidth();
    const double height = page_->viewHeight();
    if (!capture || capture->width() != width || capture->height() != height)
        capture = RenderTexture::create(width, height, verticalScale_);
    // The texture is used again while the size stays the same, so without this the last picture
    // would show through wherever the page is transparent.
    capture->clear();
    // At the rectangle's own origin, whatever the page's place on the scene.
    capture->draw(*page_, Matrix());
    image.setTexture(capture);
    image.readjustSize();
    image.setScale(1);
}

void ServiceListWebView::onDispose() {
    if (page_) page_->dispose();
    page_ = nullptr;
    capture = nullptr;
    Object::onDispose();
}

}  // namespace zubrix
