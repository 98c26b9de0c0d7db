/*
 * Binds the interface to its WPE implementation, so that callers of these static functions need no
 * WPE header.
 */
#include "platform/webview/WebView.h"

#include <utility>

#include "platform/webview/wpe/WpeEngine.h"
#include "platform/webview/wpe/WpeWebView.h"

namespace zubrix {

Ref<WebView> WebView::create(PixelSize size) {
    return make<WpeWebView>(size);
}

void WebView::setCaFile(std::string path) {
    WpeEngine::setCaFile(std::move(path));
}

}  // namespace zubrix
