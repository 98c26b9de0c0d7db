#include "platform/webview/wpe/WpeEngine.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include "platform/core/Guard.h"
#include "platform/core/Object.h"
#include "platform/core/Services.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/webview/WebView.h"
#include "platform/webview/wpe/WpeWebView.h"

namespace zubrix {
namespace {

constexpr const char* BACKEND_LIBRARY = "libWPEBackend-fdo-1.0.so.1";
// Enough for a page's load and layout to move on each frame, without letting a busy page hold up the app.
constexpr int MAX_DISPATCHES_PER_FRAME = 64;
// Hosts that a proxy from the environment must never see: the development server and test pages live there.
constexpr const char* LOOPBACK_HOSTS[] = {"localhost", "127.0.0.0/8", "::1"};

// The backend's loader and its shared-memory export keep process-wide state inside the libraries, which
// cannot be undone, so they are set up once a process whatever the services do.
const std::optional<std::string>& backendFailure() {
    static const std::optional<std::string> failure = []() -> std::optional<std::string> {
        if (!wpe_loader_init(BACKEND_LIBRARY)) return "The web view's backend library could not be loaded.";
        if (!wpe_fdo_initialize_shm()) return "The web view's backend could not start.";
        return std::nullopt;
    }();
    return failure;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A proxy that the environment names would otherwise also carry loopback requests, unless no_proxy says not
// to. The same proxy is kept for everything else, with loopback and the hosts of no_proxy left out.
void keepLoopbackOffProxy(WebKitWebsiteDataManager* data) {
    std::string proxy;
    for (const char* name :
         {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        proxy = environment(name);
        if (!proxy.empty()) break;
    }
    if (proxy.empty()) return;
    std::vector<std::string> hosts(std::begin(LOOPBACK_HOSTS), std::end(LOOPBACK_HOSTS));
    std::istringstream skipped(environment("no_proxy") + "," + environment("NO_PROXY"));
    for (std::string host; std::getline(skipped, host, ',');) {
        host.erase(std::remove(host.begin(), host.end(), ' '), host.end());
        if (!host.empty()) hosts.push_back(host);
    }
    std::vector<const char*> names;
    for (const auto& host : hosts) names.push_back(host.c_str());
    names.push_back(nullptr);
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), names.data());
    webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
    webkit_network_proxy_settings_free(settings);
}

struct EngineState {
    WebKitWebContext* context = nullptr;
    Ref<Object> pump;
    std::vector<WpeWebView*> views;
    std::vector<WebKitWebView*> released;
    std::string caFile;
    GTlsCertificate* authority = nullptr;

    EngineState() = default;
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;
    ~EngineState() {
        releaseViews();
        if (authority) g_object_unref(authority);
        if (context) g_object_unref(context);
    }

    void start() {
        if (const auto& failure = backendFailure()) throw WebViewError(*failure);
        context = webkit_web_context_new_ephemeral();
        if (!context) throw WebViewError("The web view's engine could not start.");
        // The engine's sandbox needs user namespaces, which containers refuse, and then no page loads at all.
        // It is off by default in this engine; said here so that a newer default cannot break the view.
        webkit_web_context_set_sandbox_enabled(context, FALSE);
        webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        keepLoopbackOffProxy(webkit_web_context_get_website_data_manager(context));
        pump = make<Object>();
        FrameLoop::frame().connect(pump.get(), [this] { turn(); });
    }

    void releaseViews() {
        for (auto* view : std::exchange(released, {})) g_object_unref(view);
    }

    void turn() {
        releaseViews();
        GMainContext* main = g_main_context_default();
        for (int dispatch = 0; dispatch < MAX_DISPATCHES_PER_FRAME; ++dispatch) {
            if (!g_main_context_iteration(main, FALSE)) break;
        }
        // A view may go during another's frame completion.
        const auto snapshot = views;
        for (auto* view : snapshot) {
            if (std::find(views.begin(), views.end(), view) == views.end()) continue;
            view->startLoadAgain();
            view->completeFrame();
        }
    }
};

}  // namespace

_WebKitWebContext* WpeEngine::context() {
    auto& state = service<EngineState>();
    if (!state.context) state.start();
    return state.context;
}

void WpeEngine::setCaFile(std::string path) {
    auto& state = service<EngineState>();
    if (state.authority) g_object_unref(std::exchange(state.authority, nullptr));
    state.caFile = std::move(path);
}

GTlsCertificate* WpeEngine::authority() {
    auto& state = service<EngineState>();
    if (!state.authority && !state.caFile.empty()) {
        GError* error = nullptr;
        state.authority = g_tls_certificate_new_from_file(state.caFile.c_str(), &error);
        if (error) g_error_free(error);
    }
    return state.authority;
}

void WpeEngine::attach(WpeWebView* view) {
    service<EngineState>().views.push_back(view);
}

void WpeEngine::detach(WpeWebView* view) {
    auto& views = service<EngineState>().views;
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void WpeEngine::releaseLater(_WebKitWebView* view) {
    service<EngineState>().released.push_back(view);
}

}  // namespace zubrix
