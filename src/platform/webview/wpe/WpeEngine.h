#pragma once

#include <string>

// The engine's own type names, declared as its headers name them.
// NOLINTBEGIN(bugprone-reserved-identifier)
struct _WebKitWebContext;
struct _WebKitWebView;
struct _GTlsCertificate;
// NOLINTEND(bugprone-reserved-identifier)

namespace zubrix {

class WpeWebView;

// The engine, started on first use: the backend's loader and shared-memory pictures, once a process, and one
// ephemeral web context, which keeps nothing on disk. Once a frame it runs the engine's pending work for a
// bounded number of dispatches, without waiting, and then lets each view that delivered a picture draw the
// next one.
class WpeEngine {
public:
    // Throws WebViewError when the engine cannot start; a later call tries again only where the backend
    // itself started.
    static _WebKitWebContext* context();

    static void setCaFile(std::string path);
    // The certificates of the CA file, as a chain that the engine's checks accept; null without a file, or
    // when it cannot be read.
    static _GTlsCertificate* authority();

    // Views take part in the frame's turn from attach() until detach().
    static void attach(WpeWebView* view);
    static void detach(WpeWebView* view);
    // Lets go of an engine's view at the start of the next turn: the engine may still be inside one of the
    // view's signals, and would use it after that returns.
    static void releaseLater(_WebKitWebView* view);
};

}  // namespace zubrix
