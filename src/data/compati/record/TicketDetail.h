#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One stack of held tickets of one kind and one expiry.
struct TicketDetail : RecordOf<CompatibleDataIO::ID_TicketDetail> {
    std::int32_t id = 0;
    // -1 unlimited, 0 very soon, above 100 days x 100 + hours, else hours.
    std::int32_t restLimit = 0;
    std::int32_t num = 0;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("restLimit", restLimit);
        io("num", num);
    }
};

}  // namespace zubrix
