#pragma once

#include <cstdint>
#include <vector>

#include "data/compati/WireValue.h"
#include "devserver/State.h"

namespace zubrix::devserver {

class Catalogue;
class PacketRouter;
class Script;

// The rankings (40): every account that has points, beside the sample's rivals, five records a page. A
// ranking that the setting file lacks, or whose view has ended by the server's clock, answers -1.
//
// Payload [ranking id, page]. Page -1 lets the server choose the page: the one with the asking account, or
// the first; its answer is [the account's place or -1, page, page count, records, page top rank]. Another
// page answers [records, page top rank], and a page past the last 2. A ranking without records answers
// nothing (null). Places count from 0, and records with equal points share the place of the first of
// them: the page top rank is that place for the page's first record.
class RankingPackets {
public:
    static constexpr std::int32_t ENDED = -1;
    static constexpr std::int32_t NO_SUCH_PAGE = 2;
    static constexpr std::int32_t CHOSEN_PAGE = -1;

    // One record of the ranking's order; accountId 0 for a rival.
    struct Entry {
        std::int64_t accountId;
        std::string nickname;
        std::int32_t points;
    };

    static void install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script);
    // The ranking's records in order: points descending, and accounts before rivals of equal points, then
    // in the order they were given.
    static std::vector<Entry> order(std::vector<Score> scores, const std::vector<Entry>& rivals);
};

}  // namespace zubrix::devserver
