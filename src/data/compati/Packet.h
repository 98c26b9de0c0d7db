#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/WireValue.h"

namespace zubrix {

// One request on the logged-in session: a packet type and up to three arguments. Built by PacketUtil;
// the session numbers it and writes it as one complete value, with no header around it.
struct Packet : RecordOf<CompatibleDataIO::ID_Packet> {
    // A type number of VtvServletConstants.
    std::int32_t type = 0;
    // Always 0 in requests.
    std::int32_t time = 0;
    // Written as an integer list, or null.
    std::optional<std::vector<std::int32_t>> payloadInt;
    // Written under their natural identifiers: each is null, a text, a real, a byte block or a record.
    WireValue payloadObj0;
    WireValue payloadObj1;
    // 0 to 255, set by the session just before writing.
    std::int16_t sequence = 0;

    template <class Io> void fields(Io& io) {
        io("type", type);
        io("time", time);
        io("payloadInt", payloadInt);
        io("payloadObj0", payloadObj0);
        io("payloadObj1", payloadObj1);
        io("sequence", sequence);
    }
};

}  // namespace zubrix
