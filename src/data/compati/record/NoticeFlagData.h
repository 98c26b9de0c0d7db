#pragma once

#include <cstdint>
#include <optional>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "platform/core/Bytes.h"

namespace zubrix {

// Notice flags of an earlier design; nothing sends it, but its identifier stays taken.
struct NoticeFlagData : RecordOf<CompatibleDataIO::ID_NoticeFlagData> {
    static constexpr std::int32_t NOTICEFLAGS_LENGTH = 16;
    static constexpr std::int32_t FLAG_NOTSET = 0;
    static constexpr std::int32_t FLAG_SET = 1;
    static constexpr std::int32_t FLAG_DONE = 2;

    // NOTICEFLAGS_LENGTH flags of FLAG_NOTSET, FLAG_SET or FLAG_DONE.
    std::optional<Bytes> noticeFlags;

    template <class Io> void fields(Io& io) { io("noticeFlags", noticeFlags); }
};

}  // namespace zubrix
