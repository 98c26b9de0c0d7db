#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/webview/WebView.h"

struct _WebKitWebView;  // NOLINT(bugprone-reserved-identifier): the engine's own name
struct wpe_fdo_shm_exported_buffer;

namespace zubrix {

class GpuTexture;
struct WpeBackendLink;

// A WebView on the engine: a view backend that exports its pictures in shared memory, which are copied into
// the texture as they come, and a web view of the engine's one context.
class WpeWebView : public WebView {
public:
    explicit WpeWebView(PixelSize size);
    ~WpeWebView() override;

    void load(const std::string& url) override;
    void reload() override;
    void stop() override;
    bool canGoBack() const override;
    void goBack() override;
    std::string url() const override;
    bool isLoading() const override;

    PixelSize size() const override { return size_; }
    void setSize(PixelSize size) override;
    bool isVisible() const override { return visible_; }
    void setVisible(bool visible) override;
    bool isFocused() const override { return focused_; }
    void setFocused(bool focused) override;

    const Ref<Texture>& texture() const override { return texture_; }
    bool hasPicture() const override { return hasPicture_; }

    void sendPointer(PointerPhase phase, Point position) override;
    void sendWheel(Point position, Point delta) override;
    void sendKey(const KeyEvent& event) override;
    void sendText(const std::string& text) override;

    // The engine's frame turn: starts a load again once its failed attempt has ended.
    void startLoadAgain();
    // The engine's frame turn: lets the page draw again once its last picture was taken.
    void completeFrame();

protected:
    void init() override;
    void onDispose() override;

private:
    static void onPicture(void* self, wpe_fdo_shm_exported_buffer* buffer);
    void takePicture(wpe_fdo_shm_exported_buffer* buffer);
    void makeTexture();
    void uploadPicture();
    void updateActivity();
    void sendKeyCode(std::uint32_t keyCode, bool down, std::uint32_t modifiers);
    void release();
    // What the owner asked for last, which a load again may repeat.
    void ownLoad(std::string url);

    friend struct WpeSignals;

    PixelSize size_;
    bool visible_ = true;
    bool focused_ = true;
    bool hasPicture_ = false;
    bool pictureTaken = false;
    // The load under way has reported its end or failure.
    bool loadAnswered = false;
    bool pointerPressed = false;
    // The owner's last address, and whether the engine's own cancel of it was tried again.
    std::string requested;
    bool triedAgain = false;
    // An address to load again in the next frame turn: one whose certificate the CA file vouched for, or
    // one that the engine cancelled by itself.
    std::string loadAgain;
    // A new-window request that the owner already allowed, so that its load is not asked about again.
    std::string allowedNewWindow;
    WpeBackendLink* link = nullptr;
    _WebKitWebView* view = nullptr;
    Ref<Texture> texture_;
    // The latest picture, premultiplied RGBA, to upload again after a lost GPU context.
    std::vector<std::uint8_t> pixels;
};

}  // namespace zubrix
