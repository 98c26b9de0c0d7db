#pragma once

#include <cstdint>
#include <vector>

#include "data/compati/Packet.h"
#include "data/compati/WireValue.h"
#include "platform/core/Object.h"

namespace zubrix {

// Builds the packets of the session. The type numbers and argument kinds are not checked here.
class PacketUtil {
public:
    // No arguments.
    static Ref<Packet> create(std::int32_t type);

    // Integer arguments: one integer, or a list of them in order. Any other value raises
    // std::invalid_argument.
    static Ref<Packet> createWithInt(std::int32_t type, const WireValue& integers);
    static Ref<Packet> createWithInt(std::int32_t type, std::vector<std::int32_t> integers);

    // Object arguments: a list gives its first two elements (a missing one is null, later ones are not
    // sent); any other value is the first object.
    static Ref<Packet> createWithObject(std::int32_t type, const WireValue& object);

    static Ref<Packet> createWithIntAndObject(std::int32_t type, const WireValue& integers,
                                              const WireValue& object);
};

}  // namespace zubrix
