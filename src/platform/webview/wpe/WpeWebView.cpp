/*
 * Runs one WPE WebKit view and turns its output into a texture. The engine hands over pictures in
 * shared memory; takePicture() copies them into pixels, uploads them and gives the buffer back,
 * and completeFrame() later lets the engine draw the next one. Input goes the other way, as events
 * dispatched to the view's backend. WpeSignals turns the engine's load and policy signals into
 * those of WebView, with loadAnswered keeping a load from being reported twice and loadAgain
 * holding an address to be loaded once more from the frame's turn. After release() both view and
 * link are null, which the other methods check before they reach the engine.
 */
#include "platform/webview/wpe/WpeWebView.h"

#include <algorithm>
#include <cstring>

#include <GLES2/gl2.h>
#include <utf8cpp/utf8.h>
#include <wayland-server.h>
#include <wpe/fdo.h>
#include <wpe/webkit.h>

#include "platform/core/Guard.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Redraw.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Window.h"
#include "platform/webview/wpe/WpeEngine.h"

namespace zubrix {

// What the backend's callbacks reach. It outlives the view by as long as the engine keeps the backend, and
// tells them when the view has gone.
struct WpeBackendLink {
    // Null once the view has let go; release() clears it.
    WpeWebView* view = nullptr;
    // Filled in right after the link is made, because creating the exportable already needs the
    // link as its data.
    wpe_view_backend_exportable_fdo* exportable = nullptr;
};

namespace {

// The buttons as the engine counts them.
constexpr std::uint32_t LEFT_BUTTON = 1;
constexpr std::uint32_t PRESSED = 1;
constexpr std::uint32_t RELEASED = 0;
// The engine's pixels of one wheel notch.
constexpr double PIXELS_PER_NOTCH = 40;

// A result of 0 means that there is nothing to send, and sendKey() drops the event. A plain letter
// gives 0, or it would be typed twice: once as a key and once through sendText().
std::uint32_t keyCodeOf(const KeyEvent& event) {
    switch (event.key) {
        case Key::Character:
            // Typing arrives as text; only shortcuts such as copy and paste come as keys.
            return event.control ? wpe_unicode_to_key_code(event.character) : 0;
        // A caller that does send Back reaches the page as Escape; WebViewSprite keeps that key
        // from the page.
        case Key::Back: return WPE_KEY_Escape;
        case Key::Enter: return WPE_KEY_Return;
        case Key::Tab: return WPE_KEY_Tab;
        case Key::Backspace: return WPE_KEY_BackSpace;
        case Key::Delete: return WPE_KEY_Delete;
        case Key::Left: return WPE_KEY_Left;
        case Key::Right: return WPE_KEY_Right;
        case Key::Up: return WPE_KEY_Up;
        case Key::Down: return WPE_KEY_Down;
        case Key::Home: return WPE_KEY_Home;
        case Key::End: return WPE_KEY_End;
        case Key::PageUp: return WPE_KEY_Page_Up;
        case Key::PageDown: return WPE_KEY_Page_Down;
        case Key::Other: return 0;
    }
    return 0;
}

// The engine returns null where it has no text, which a std::string must not be built from.
std::string textOf(const char* text) {
    return text ? text : "";
}

}  // namespace

// The engine's signals, which reach the view's private state.
struct WpeSignals {
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto& view = *static_cast<WpeWebView*>(data);
        // A listener may drop the last other reference to the view while the signal is being
        // emitted.
        const auto held = view.shared_from_this();
        if (event == WEBKIT_LOAD_STARTED) {
            view.loadAnswered = false;
            // The engine's other load events, for redirects and commits, are passed over.
            guarded([&] { view.loadStarted().emit(view.url()); });
        } else if (event == WEBKIT_LOAD_FINISHED && !std::exchange(view.loadAnswered, true)) {
            // The engine also announces the end of a load that failed. loadFailed() has set
            // loadAnswered by then, so the exchange finds it true and the failure is not followed
            // by a loadFinished().
            guarded([&] { view.loadFinished().emit(view.url()); });
        }
    }

    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
        auto& view = *static_cast<WpeWebView*>(data);
        const auto held = view.shared_from_this();
        // Set on each path, the silent ones too, so that the end announced next is not taken for a
        // success.
        view.loadAnswered = true;
        // Another load or stop() took its place; that one reports for itself.
        const bool replaced = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
        // On a busy machine the network side sometimes cancels a load by itself, soon after a failed one: the
        // owner's load is tried once more before it is reported.
        const bool cancelledInside = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        // The exchange stands last, so that a cancelled load of some other address does not use up
        // the one retry. The first cancellation of the requested address is kept quiet and queued
        // in loadAgain; a second one finds triedAgain set and is reported.
        if (cancelledInside && textOf(uri) == view.requested && !std::exchange(view.triedAgain, true)) {
            view.loadAgain = view.requested;
            return TRUE;
        }
        if (!replaced) guarded([&] { view.loadFailed().emit(textOf(uri), textOf(error->message)); });
        // The owner says so in its own way, instead of the engine's error page.
        return TRUE;
    }

    // A certificate that the CA file vouches for is allowed for its host, and the load starts again once the
    // failed attempt has ended: a load started from inside this report can be taken down by its end.
    static gboolean tlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags,
                              gpointer data) {
        auto& view = *static_cast<WpeWebView*>(data);
        GTlsCertificate* authority = WpeEngine::authority();
        // Without a CA file there is no authority, and nothing is parsed. Returning FALSE leaves
        // the problem to the engine, which then reports it through load-failed.
        GUri* parsed = authority ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
        if (!parsed) return FALSE;
        const std::string host = textOf(g_uri_get_host(parsed));
        const int port = g_uri_get_port(parsed);
        g_uri_unref(parsed);
        // The certificate must also be made out to this host, not merely be signed by the
        // authority. An address without a port gives -1, which becomes 0 here.
        GSocketConnectable* identity =
            g_network_address_new(host.c_str(), static_cast<guint16>(port > 0 ? port : 0));
        const GTlsCertificateFlags problems = g_tls_certificate_verify(certificate, identity, authority);
        g_object_unref(identity);
        // A single remaining problem, such as an expired date or another host's name, is enough to
        // leave the load failed.
        if (problems != 0) return FALSE;
        webkit_web_context_allow_tls_certificate_for_host(WpeEngine::context(), certificate, host.c_str());
        // The new attempt answers for the load.
        view.loadAnswered = true;
        // startLoadAgain() takes it up in the frame's turn once the engine has finished with the
        // failed attempt; isLoading() stays true in between.
        view.loadAgain = uri;
        return TRUE;
    }

    static void processTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
        auto& view = *static_cast<WpeWebView*>(data);
        const auto held = view.shared_from_this();
        // Keeps an end of the load that may still arrive from being reported on top of this
        // failure.
        view.loadAnswered = true;
        guarded([&] { view.loadFailed().emit(view.url(), "The page stopped working."); });
    }

    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
        auto& view = *static_cast<WpeWebView*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            // What the engine cannot show it would download, which the app never wants.
            if (webkit_response_policy_decision_is_mime_type_supported(
                    WEBKIT_RESPONSE_POLICY_DECISION(decision)))
                return FALSE;
            // A response that is ignored here does not become a download.
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        auto* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebNavigation navigation{
            textOf(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))),
            type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION};
        // The second half of a new window. A link that asks for a window is put to the owner once,
        // its window is refused, and its address is loaded in this view. That load comes back here
        // as an ordinary navigation to the same address, which is let through without asking
        // again. The address is cleared at once, so that a later visit is put to the owner as
        // usual.
        if (!navigation.newWindow && !view.allowedNewWindow.empty() &&
            navigation.url == view.allowedNewWindow) {
            view.allowedNewWindow.clear();
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        const auto held = view.shared_from_this();
        // An owner that throws has not allowed anything.
        if (!guarded([&] { view.navigation().emit(navigation); })) navigation.refused = true;
        // Disposal is checked before the new window case, because view.view is null once a
        // listener has disposed the view.
        if (navigation.refused || view.isDisposed()) {
            webkit_policy_decision_ignore(decision);
        } else if (navigation.newWindow) {
            webkit_policy_decision_ignore(decision);
            // Set before the load starts, so that the decision it leads to finds the address.
            view.allowedNewWindow = navigation.url;
            webkit_web_view_load_uri(view.view, navigation.url.c_str());
        } else {
            webkit_policy_decision_use(decision);
        }
        return TRUE;
    }

    // Each handler gets the view as its data, and release() disconnects by that data. A handler
    // connected with other data would stay connected after the view has gone.
    static void connect(WpeWebView& view) {
        g_signal_connect(view.view, "load-changed", G_CALLBACK(loadChanged), &view);
        g_signal_connect(view.view, "load-failed", G_CALLBACK(loadFailed), &view);
        g_signal_connect(view.view, "load-failed-with-tls-errors", G_CALLBACK(tlsErrors), &view);
        g_signal_connect(view.view, "web-process-terminated", G_CALLBACK(processTerminated), &view);
        g_signal_connect(view.view, "decide-policy", G_CALLBACK(decidePolicy), &view);
    }
};

WpeWebView::WpeWebView(PixelSize size) : size_(size) {}

// Covers an object destroyed without onDispose() having run; otherwise release() finds view null
// and returns.
WpeWebView::~WpeWebView() {
    release();
}

// The checks come first, so that a bad size or a missing window throws before the engine is
// started. The link comes before the exportable, which takes it as data, and the exportable before
// the engine's view, which is built on its backend.
void WpeWebView::init() {
    WebView::init();
    // Each side must lie between 1 and Bitmap::MAX_SIDE, the same range that setSize() accepts.
    if (size_.width < 1 || size_.height < 1 || size_.width > Bitmap::MAX_SIDE ||
        size_.height > Bitmap::MAX_SIDE)
        throw WebViewError("A web view needs a size of at least one pixel.");
    // The page's texture lives in the window's GL context.
    if (!Window::isOpen()) throw WebViewError("A web view needs the window.");
    WebKitWebContext* context = WpeEngine::context();
    makeTexture();

    // Static, because the backend keeps the pointer to this table. Only the slot for shared memory
    // is filled, so pictures arrive as buffers that the processor can read.
    static const wpe_view_backend_exportable_fdo_client client = {
        nullptr,
        nullptr,
        [](void* data, wpe_fdo_shm_exported_buffer* buffer) {
            auto* link = static_cast<WpeBackendLink*>(data);
            // With the view gone the picture is of no use, but its buffer still has to be handed
            // back.
            if (link->view)
                link->view->takePicture(buffer);
            else
                wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(link->exportable,
                                                                                     buffer);
        },
        nullptr,
        nullptr,
    };
    link = new WpeBackendLink{this, nullptr};
    link->exportable = wpe_view_backend_exportable_fdo_create(
        &client, link, static_cast<std::uint32_t>(size_.width), static_cast<std::uint32_t>(size_.height));
    if (!link->exportable) {
        // Nothing else owns the link yet. Once the engine's backend object exists, its destroy
        // callback is what deletes the link.
        delete std::exchange(link, nullptr);
        throw WebViewError("The web view's backend could not make a view.");
    }
    // The engine destroys the backend when it lets go of the view, which may be after this object.
    auto* backend = webkit_web_view_backend_new(
        wpe_view_backend_exportable_fdo_get_view_backend(link->exportable),
        [](void* data) {
            // The exportable goes first, since it still holds the link as its data.
            auto* link = static_cast<WpeBackendLink*>(data);
            wpe_view_backend_exportable_fdo_destroy(link->exportable);
            delete link;
        },
        link);
    view = webkit_web_view_new_with_context(backend, context);
    WpeSignals::connect(*this);
    updateActivity();
    // Last, so that the frame's turn meets only a view that is complete, and a throw further up
    // leaves nothing attached.
    WpeEngine::attach(this);
}

void WpeWebView::onDispose() {
    release();
    WebView::onDispose();
}

// Cuts each way back into this object before the engine's view is given up: the frame's turn, the
// engine's signals and the backend's callbacks. The link is only let go of here, not deleted,
// because the backend uses it until the engine destroys it. The engine's view itself is handed to
// releaseLater(), since this may run inside one of its signals.
void WpeWebView::release() {
    if (!view) return;
    WpeEngine::detach(this);
    g_signal_handlers_disconnect_matched(view, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    link->view = nullptr;
    link = nullptr;
    WpeEngine::releaseLater(std::exchange(view, nullptr));
}

void WpeWebView::load(const std::string& url) {
    ownLoad(url);
    if (view) webkit_web_view_load_uri(view, url.c_str());
}

void WpeWebView::reload() {
    // The current address becomes the requested one, so that a reload gets a retry of its own as
    // well.
    ownLoad(this->url());
    if (view) webkit_web_view_reload(view);
}

void WpeWebView::stop() {
    // An empty request matches no page's address, so a load cancelled by the engine is not tried
    // again, and a retry that was waiting is dropped.
    ownLoad("");
    if (view) webkit_web_view_stop_loading(view);
}

// Starts the bookkeeping of a load that the owner asked for: the retry is available again, and one
// still waiting for an earlier load must not replace the new one.
void WpeWebView::ownLoad(std::string url) {
    requested = std::move(url);
    triedAgain = false;
    loadAgain.clear();
}

bool WpeWebView::canGoBack() const {
    return view && webkit_web_view_can_go_back(view);
}

void WpeWebView::goBack() {
    if (view) webkit_web_view_go_back(view);
}

std::string WpeWebView::url() const {
    return view ? textOf(webkit_web_view_get_uri(view)) : "";
}

bool WpeWebView::isLoading() const {
    // A retry that waits in loadAgain counts as loading, although the engine itself is idle then.
    return view && (!loadAgain.empty() || webkit_web_view_is_loading(view));
}

// The same size, or one out of range, changes nothing, not even the texture.
void WpeWebView::setSize(PixelSize size) {
    if (size == size_ || size.width < 1 || size.height < 1 || size.width > Bitmap::MAX_SIDE ||
        size.height > Bitmap::MAX_SIDE)
        return;
    size_ = size;
    // uploadPicture() reads as many bytes as size_ asks for. Going from 400 by 300 to 800 by 600,
    // the old 480,000 bytes would be read as 1,920,000.
    pixels.clear();
    makeTexture();
    if (link)
        wpe_view_backend_dispatch_set_size(wpe_view_backend_exportable_fdo_get_view_backend(link->exportable),
                                           static_cast<std::uint32_t>(size.width),
                                           static_cast<std::uint32_t>(size.height));
}

void WpeWebView::setVisible(bool visible) {
    visible_ = visible;
    updateActivity();
}

void WpeWebView::setFocused(bool focused) {
    focused_ = focused;
    updateActivity();
}

// Sends only the difference between the wanted and the current state. A view with the focus that
// is hidden loses the visible and focused bits and keeps in_window; focused_ itself stays set, so
// showing the view again brings both back.
void WpeWebView::updateActivity() {
    if (!link) return;
    auto* backend = wpe_view_backend_exportable_fdo_get_view_backend(link->exportable);
    const std::uint32_t wanted = wpe_view_activity_state_in_window |
                                 (visible_ ? wpe_view_activity_state_visible : 0) |
                                 (visible_ && focused_ ? wpe_view_activity_state_focused : 0);
    const std::uint32_t current = wpe_view_backend_get_activity_state(backend);
    if (const auto gone = current & ~wanted) wpe_view_backend_remove_activity_state(backend, gone);
    if (const auto added = wanted & ~current) wpe_view_backend_add_activity_state(backend, added);
}

void WpeWebView::makeTexture() {
    texture_ = Texture::empty(size_.width, size_.height);
    // A restored GPU texture is filled from pixels, which is why the copy is kept after the
    // upload.
    texture_->gpu()->setRestoreHandler(whileAlive([this](GpuTexture&) { uploadPicture(); }));
}

// Copies the picture, returns the buffer and only then tells the listeners. The buffer goes back
// for a dropped picture too.
void WpeWebView::takePicture(wpe_fdo_shm_exported_buffer* exported) {
    wl_shm_buffer* buffer = wpe_fdo_shm_exported_buffer_get_shm_buffer(exported);
    const int width = wl_shm_buffer_get_width(buffer);
    const int height = wl_shm_buffer_get_height(buffer);
    const std::uint32_t format = wl_shm_buffer_get_format(buffer);
    // A picture of the size before the last setSize() is dropped; the next one has the new size.
    if (width == size_.width && height == size_.height &&
        (format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XRGB8888)) {
        const bool opaque = format == WL_SHM_FORMAT_XRGB8888;
        // Rows in the buffer may be padded. For a width of 100 a row has 400 bytes; with a stride
        // of 448, row 2 starts at byte 896 in the buffer and at 800 in pixels.
        const auto stride = static_cast<std::size_t>(wl_shm_buffer_get_stride(buffer));
        const auto rowBytes = static_cast<std::size_t>(width) * 4;
        pixels.resize(rowBytes * static_cast<std::size_t>(height));
        // Reading has to stay between begin and end: the memory belongs to another process, which
        // could shrink it meanwhile.
        wl_shm_buffer_begin_access(buffer);
        const auto* source = static_cast<const std::uint8_t*>(wl_shm_buffer_get_data(buffer));
        // Premultiplied B, G, R, A in memory, as the texture's R, G, B, A.
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* from = source + stride * static_cast<std::size_t>(y);
            std::uint8_t* to = pixels.data() + rowBytes * static_cast<std::size_t>(y);
            for (int x = 0; x < width; ++x, from += 4, to += 4) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
                // The fourth byte of XRGB has no meaning, so it is replaced by full opacity.
                to[3] = opaque ? 0xFF : from[3];
            }
        }
        wl_shm_buffer_end_access(buffer);
        uploadPicture();
        hasPicture_ = true;
    }
    // Before the signal, because a listener may dispose the view, and link is null after that.
    wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(link->exportable, exported);
    // Also for a dropped picture, or the engine would go on waiting and never draw one of the new
    // size.
    pictureTaken = true;
    // Empty after a resize until a picture of the new size has come, so a dropped one is not
    // announced then.
    if (!pixels.empty()) {
        const auto held = shared_from_this();
        guarded([&] { pictureChanged().emit(); });
    }
}

void WpeWebView::uploadPicture() {
    const auto& gpu = texture_->gpu();
    // Without a GL texture there is nothing to fill now; pixels stays for the restore handler.
    if (pixels.empty() || gpu->name() == 0) return;
    glBindTexture(GL_TEXTURE_2D, gpu->name());
    // Rows are packed at 4 bytes a pixel, so each length is a multiple of 4 and GL expects no
    // padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    gpu->notePictureChanged();
    Redraw::request();
}

// Waits until the engine is done with the failed attempt. The exchange empties loadAgain before
// the load starts, so that one request leads to one retry.
void WpeWebView::startLoadAgain() {
    if (view && !loadAgain.empty() && !webkit_web_view_is_loading(view))
        webkit_web_view_load_uri(view, std::exchange(loadAgain, {}).c_str());
}

// Called once in each turn, but answers only when a picture has come since the last one. This ties
// the engine's drawing to the app's frames.
void WpeWebView::completeFrame() {
    if (std::exchange(pictureTaken, false) && link)
        wpe_view_backend_exportable_fdo_dispatch_frame_complete(link->exportable);
}

// A press is a motion to the spot followed by the button, since a touch can begin far from the
// last position. Down sends a motion without the button's modifier and then the press; Move sends
// a motion with it while pressed; Up sends a motion without it and then the release.
void WpeWebView::sendPointer(PointerPhase phase, Point position) {
    if (!link) return;
    wpe_input_pointer_event event{};
    event.time = Clock::millis();
    event.x = static_cast<int>(position.x);
    event.y = static_cast<int>(position.y);
    auto* backend = wpe_view_backend_exportable_fdo_get_view_backend(link->exportable);
    const bool pressing = phase == PointerPhase::Down || phase == PointerPhase::Move;
    // A Hover during a press sends no motion, only the release below, so that a press whose Up
    // never came does not go on as a drag.
    if (phase != PointerPhase::Hover || !pointerPressed) {
        event.type = wpe_input_pointer_event_type_motion;
        event.modifiers = pointerPressed && pressing ? wpe_input_pointer_modifier_button1 : 0;
        wpe_view_backend_dispatch_pointer_event(backend, &event);
    }
    // A second Down without an Up between them is a mere motion, so the page sees no doubled
    // press.
    if (phase == PointerPhase::Down && !pointerPressed) {
        pointerPressed = true;
        event.type = wpe_input_pointer_event_type_button;
        event.button = LEFT_BUTTON;
        event.state = PRESSED;
        event.modifiers = wpe_input_pointer_modifier_button1;
        wpe_view_backend_dispatch_pointer_event(backend, &event);
    } else if ((phase == PointerPhase::Up || phase == PointerPhase::Hover) && pointerPressed) {
        pointerPressed = false;
        event.type = wpe_input_pointer_event_type_button;
        event.button = LEFT_BUTTON;
        event.state = RELEASED;
        event.modifiers = 0;
        wpe_view_backend_dispatch_pointer_event(backend, &event);
    }
}

void WpeWebView::sendWheel(Point position, Point delta) {
    if (!link) return;
    wpe_input_axis_2d_event event{};
    event.base.type = static_cast<wpe_input_axis_event_type>(wpe_input_axis_event_type_mask_2d |
                                                             wpe_input_axis_event_type_motion_smooth);
    event.base.time = Clock::millis();
    event.base.x = static_cast<int>(position.x);
    event.base.y = static_cast<int>(position.y);
    // The engine's axes point the other way: a negative value scrolls down or right.
    event.x_axis = -delta.x * PIXELS_PER_NOTCH;
    // Two notches, a delta of 2, become -80.
    event.y_axis = -delta.y * PIXELS_PER_NOTCH;
    wpe_view_backend_dispatch_axis_event(wpe_view_backend_exportable_fdo_get_view_backend(link->exportable),
                                         &event.base);
}

// Needs a link; both callers check for it.
void WpeWebView::sendKeyCode(std::uint32_t keyCode, bool down, std::uint32_t modifiers) {
    wpe_input_keyboard_event event{};
    event.time = Clock::millis();
    event.key_code = keyCode;
    event.pressed = down;
    event.modifiers = modifiers;
    wpe_view_backend_dispatch_keyboard_event(
        wpe_view_backend_exportable_fdo_get_view_backend(link->exportable), &event);
}

void WpeWebView::sendKey(const KeyEvent& event) {
    const std::uint32_t keyCode = keyCodeOf(event);
    if (!link || keyCode == 0) return;
    const std::uint32_t modifiers = (event.control ? wpe_input_keyboard_modifier_control : 0) |
                                    (event.shift ? wpe_input_keyboard_modifier_shift : 0);
    // Presses and releases are both passed on, as event.down says.
    sendKeyCode(keyCode, event.down, modifiers);
}

void WpeWebView::sendText(const std::string& text) {
    if (!link) return;
    // Text from outside may be broken; what cannot be read is not typed.
    auto at = text.begin();
    while (at != text.end()) {
        char32_t character = 0;
        try {
            character = utf8::next(at, text.end());
        } catch (const utf8::exception&) {
            // A failed read leaves the position where it was, so one byte is skipped by hand and
            // the loop moves on. An "a", a stray 0xFF and a "b" are typed as "ab".
            ++at;
            continue;
        }
        const std::uint32_t keyCode = wpe_unicode_to_key_code(character);
        // Each character is a full press and release. No modifiers are needed, as a capital letter
        // has a key code of its own.
        sendKeyCode(keyCode, true, 0);
        sendKeyCode(keyCode, false, 0);
    }
}

}  // namespace zubrix
