/*
 * Describes one item through its texts, an effect code and a priority, and lists them in wire
 * order for reading and writing.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One in-crane item.
struct CraneItemDef : RecordOf<CompatibleDataIO::ID_CraneItemDef> {
    static constexpr std::int32_t EFFECT_ARM_POWER = 1;
    static constexpr std::int32_t EFFECT_QUAKE = 2;
    static constexpr std::int32_t EFFECT_BOMB = 3;

    std::int32_t id = 0;
    std::string name;
    std::string desc;
    std::string icon;
    std::string objTex;
    // EFFECT_ARM_POWER, EFFECT_QUAKE or EFFECT_BOMB.
    std::int8_t effectType = 0;
    std::int32_t priority = 0;
    std::string animeName;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("name", name);
        io("desc", desc);
        io("icon", icon);
        io("objTex", objTex);
        // The member's type sets the width, not the 32-bit constants: the code takes one byte, so
        // a new constant must fit in -128 to 127.
        io("effectType", effectType);
        io("priority", priority);
        io("animeName", animeName);
    }
};

}  // namespace zubrix
