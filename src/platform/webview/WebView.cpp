#include "platform/webview/WebView.h"

#include "platform/webview/wpe/WpeWebView.h"

namespace zubrix {

Ref<WebView> WebView::create(PixelSize size) {
    return make<WpeWebView>(size);
}

}  // namespace zubrix
