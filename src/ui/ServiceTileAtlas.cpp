/*
 * Loads the tile atlas from the resource directory and registers it with the engine's asset
 * manager, unless it is there already.
 */
#include "ui/ServiceTileAtlas.h"

#include <string>

#include "engine/Engine.h"
#include "engine/RsrcManager.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Xml.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {

void ServiceTileAtlas::load(Callback done) {
    if (Engine::assetManager().atlas(NAME)) return call(done);
    const std::string path = VeskGlobal::getRsrcDir() + "atlas/" + NAME + ".xml";
    RsrcManager::getInstance().loadTextureAtlas(
        path, [done = std::move(done)](const Xml& description, Ref<const Bitmap> image, bool failed) {
            // Looked up again because another load may have added the atlas while this one was
            // under way.
            if (!failed && image && !Engine::assetManager().atlas(NAME)) {
                // An image or description that cannot be read may throw; catching it here leaves
                // the atlas out but still lets the callback run.
                try {
                    Engine::assetManager().addAtlas(
                        NAME, TextureAtlas::read(Texture::fromBitmap(*image, 1, true, true), description));
                } catch (const std::exception& error) {
                    trace(std::string("[ServiceTileAtlas] ") + error.what());
                }
            }
            call(done);
        });
}

}  // namespace zubrix
