#pragma once

#include "engine/EngineStart.h"

namespace zubrix {

struct Options;

// Start-up in one place: everything that the layers leave for the app to install, in the order that they
// need it. ZubrixMain calls the two halves around Engine::init().
class AppStart {
public:
    AppStart() = delete;

    // With the window open, before the engine exists: the toolkit's services and language, the glyph
    // resolution, the loaders of skeletons, particles and effects, and the hooks of the data and resource
    // layers. Returns what the engine is to start with, the boot scene included.
    static EngineStart beforeEngine(const Options& options);
    // Once the engine exists: what needs its asset manager and layout builder.
    static void afterEngine(const Options& options);
};

}  // namespace zubrix
