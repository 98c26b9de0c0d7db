#pragma once

#include <map>
#include <string>

#include "platform/core/Object.h"
#include "platform/runtime/Xml.h"

namespace zubrix {

class Texture;

// What a texture preload delivers, by name: the textures, and the particle configurations under their name
// followed by ".pex". A name that could not be had is absent. The textures are the caches' own.
struct TextureTable {
    std::map<std::string, Ref<Texture>, std::less<>> textures;
    std::map<std::string, Xml, std::less<>> xmls;
};

}  // namespace zubrix
