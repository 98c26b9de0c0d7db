#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The held tickets of one kind.
struct TicketData4Client : RecordOf<CompatibleDataIO::ID_TicketData4Client> {
    std::int32_t num = 0;
    bool hasLimitSoon = false;

    template <class Io> void fields(Io& io) {
        io("num", num);
        io("hasLimitSoon", hasLimitSoon);
    }
};

}  // namespace zubrix
