#pragma once

#include "platform/core/Callback.h"

namespace zubrix {

// The atlas of the service tiles' pictures. Tiles are built from their layout at once, so they see only
// atlases that the engine's asset manager holds: whoever shows tiles has it loaded first. The prize list
// does so, and the crane game too, which a resumed play reaches without the prize list.
class ServiceTileAtlas {
public:
    static constexpr const char* NAME = "prizeList0";

    ServiceTileAtlas() = delete;

    // Puts the atlas of the language into the asset manager, then calls back once: at once when it is
    // there already, else when the load has ended, also when it failed (the tiles then cannot be built).
    static void load(Callback done);
};

}  // namespace zubrix
