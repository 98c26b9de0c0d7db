/*
 * Ties a campaign id to the tickets it granted, keyed by number, and passes both to an io object.
 */
#pragma once

#include <cstdint>
#include <map>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/TicketData4Client.h"
#include "platform/core/Object.h"

namespace zubrix {

// What a purchase campaign granted.
struct ChargeCampaignResult : RecordOf<CompatibleDataIO::ID_ChargeCampaignResult> {
    std::int32_t campaignId = 0;
    // One entry per key, visited in ascending key order; a second ticket under the same key cannot
    // be kept beside the first.
    std::map<std::int32_t, Ref<TicketData4Client>> ticketMap;

    template <class Io> void fields(Io& io) {
        io("campaignId", campaignId);
        io("ticketMap", ticketMap);
    }
};

}  // namespace zubrix
