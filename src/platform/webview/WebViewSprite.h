#pragma once

#include <optional>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace zubrix {

class Image;
class WebView;

// Shows a web view's page on the display tree, in an area of its own, and hands the page what reaches that
// area: touches as the pointer, the wheel while the mouse is over it, and keys and typed text while it has
// the focus. A touch on the page takes the focus and turns on typing; a touch that begins elsewhere on the
// stage, or leaving the stage, gives it up. The back key is left to the app.
//
// The sprite owns its view: disposing the sprite disposes the view. Off the stage the view is hidden.
class WebViewSprite : public Sprite {
public:
    explicit WebViewSprite(Ref<WebView> view);

    const Ref<WebView>& webView() const { return view; }

    // The area in points, from (0, 0). The page gets `pixelsPerPoint` pixels a point, so that it is as sharp
    // as the window can show it.
    void setViewSize(double width, double height, double pixelsPerPoint = 1);
    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }

    bool hasFocus() const { return focused; }

protected:
    void init() override;
    void onDispose() override;

private:
    void onTouch(Event& event);
    void onTouchElsewhere(Event& event);
    void setFocus(bool focus);
    void stopListening();
    Point pagePoint(Point local) const;

    Ref<WebView> view;
    Ref<Image> page;
    double width_;
    double height_;
    double pixelsPerPoint = 1;
    bool focused = false;
    // Where the mouse is over the page, in page pixels.
    std::optional<Point> hover;
    ListenerId stageListener{};
    Weak<Stage> listenedStage;
};

}  // namespace zubrix
