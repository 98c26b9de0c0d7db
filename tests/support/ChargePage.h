#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

#include "platform/core/Geometry.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/webview/WebView.h"
#include "support/Harness.h"
#include "ui/WebViewDialog.h"

namespace zubrix {

// The development server's charge page as the web view shows it on a 640 x 1136 window, below the
// dialog's 70-point header.
struct ChargePage {
    // The page's engine works in real time while the harness's clocks are virtual: each look lets it run a
    // moment, and the limit is generous in frames.
    static constexpr double LIMIT_MILLIS = 20 * 60 * 1000;

    // The rules link in the header's corner, and the first product's button below it, with their colours.
    static constexpr Point RULES_LINK{524, 70 + 46};
    static constexpr Point FIRST_PRODUCT{320, 70 + 210};
    static constexpr std::uint32_t RULES_MINT = 0xFF4DD0B1;
    static constexpr std::uint32_t PRODUCT_CORAL = 0xFFFF8A65;

    static bool waitFor(Harness& app, const std::function<bool()>& condition, std::string_view what) {
        return app.waitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return condition();
            },
            what, LIMIT_MILLIS);
    }

    // The page's own picture at a point of the stage.
    static std::uint32_t pixel(const WebViewDialog& dialog, Point point) {
        const auto picture = dialog.webView()->texture()->toBitmap();
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y - WebViewDialog::HEADER_HEIGHT);
        return x < picture.width() && y < picture.height() ? picture.pixel(x, y) : 0;
    }

    static bool shows(const WebViewDialog& dialog, std::string_view path) {
        const auto* view = dialog.webView();
        return view && !view->isLoading() && view->hasPicture() &&
               view->url().find(path) != std::string::npos;
    }

    // The charge page loaded with its products drawn.
    static bool ready(Harness& app, const WebViewDialog& dialog) {
        return shows(dialog, "/page/charge") && app.find("btnClose") &&
               pixel(dialog, RULES_LINK) == RULES_MINT && pixel(dialog, FIRST_PRODUCT) == PRODUCT_CORAL;
    }

    static void tapAt(Harness& app, Point point) { app.drag(point, point, 1); }
};

}  // namespace zubrix
