#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"

namespace zubrix {

class Texture;

// The engine cannot start here, or a view cannot be made. The message is a line that a user can read.
class WebViewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A navigation that the view is about to follow: a link, a form, a script, a load(), back or reload.
struct WebNavigation {
    std::string url;
    // The page asked for a new window. The view follows it itself, unless it is refused.
    bool newWindow = false;
    // Set by a listener of navigation(): the view stays on its page. The listener may open the address
    // elsewhere, as in the system's browser.
    bool refused = false;
};

// A web page drawn into a texture of the display framework. The engine runs behind this interface on the
// frame loop's thread, and its signals come during FrameLoop::frame(), never from inside a call to the view.
//
// A listener may dispose the view. Disposal stops what is under way: no signal comes afterwards, and a load
// that was under way reports neither its end nor its failure.
class WebView : public Object {
public:
    // Starts the engine on first use. Throws WebViewError when it cannot start; a view that cannot be
    // had changes nothing else, and the app goes on without one.
    static Ref<WebView> create(PixelSize size);
    // Trusts, besides the system's authorities, the certificates of this PEM file for the pages of every
    // view, until the services are reset. A page whose certificate only they vouch for starts its load again.
    static void setCaFile(std::string path);

    // Each navigation is first put to navigation(). One that is allowed reports loadStarted() and then
    // exactly one of loadFinished() and loadFailed(), unless another load, stop() or disposal takes its place
    // first; a refused one reports none of them.
    virtual void load(const std::string& url) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    // The address that the page shows or is loading; empty before the first load.
    virtual std::string url() const = 0;
    virtual bool isLoading() const = 0;

    // The page's size in pixels. A new size gives a new texture().
    virtual PixelSize size() const = 0;
    virtual void setSize(PixelSize size) = 0;
    // A hidden view draws no pictures. A view without the focus shows no caret, as a page in a window that is
    // not the active one.
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isFocused() const = 0;
    virtual void setFocused(bool focused) = 0;

    // The page's latest picture, of size() pixels at a scale of 1; transparent until the first one arrives.
    // Updated in place, so an image that shows it keeps up by itself.
    virtual const Ref<Texture>& texture() const = 0;
    // Whether the page has drawn a picture yet. A page takes typing and the wheel once it has.
    virtual bool hasPicture() const = 0;

    // Input at page pixels. A pointer Down, Move or Up is a press of the left button; Hover moves it freely.
    virtual void sendPointer(PointerPhase phase, Point position) = 0;
    // In notches, as WheelEvent::delta.
    virtual void sendWheel(Point position, Point delta) = 0;
    virtual void sendKey(const KeyEvent& event) = 0;
    // Typed text, character by character, to the focused element.
    virtual void sendText(const std::string& text) = 0;

    Signal<const std::string&>& loadStarted() { return loadStarted_; }
    Signal<const std::string&>& loadFinished() { return loadFinished_; }
    // The address and a line that says why. Also when the page's process ends, and when the page is of a kind
    // that the engine cannot show.
    Signal<const std::string&, const std::string&>& loadFailed() { return loadFailed_; }
    Signal<WebNavigation&>& navigation() { return navigation_; }
    // A new picture is in the texture.
    Signal<>& pictureChanged() { return pictureChanged_; }

protected:
    WebView() = default;

private:
    Signal<const std::string&> loadStarted_;
    Signal<const std::string&> loadFinished_;
    Signal<const std::string&, const std::string&> loadFailed_;
    Signal<WebNavigation&> navigation_;
    Signal<> pictureChanged_;
};

}  // namespace zubrix
