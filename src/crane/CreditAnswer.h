#pragma once

#include <cstdint>
#include <optional>

namespace zubrix {

class WireValue;

// A time that a play answer gives, as it stands when the answer arrives: the server's clock ran on while the
// answer was on its way, resends and retries included. Never below 0.
std::int64_t timeLeftOnArrival(std::int64_t serverLeftMs, std::uint32_t answerAgeMs);

// The answer to a credit, a first one or a continue, once its refusals are set apart: the play state that
// follows with its time left and, for a credit that has started, the crane's settings for it.
struct CreditAnswer {
    static constexpr std::int32_t CODE_STARTED = 4;

    struct Start {
        std::int32_t winState = 0;
        std::int32_t fallTime = 0;
        std::int32_t sideSpeed = 0;
        std::int32_t pushSpeed = 0;
        std::int32_t pushTime = 0;
        std::int32_t winFrameNum = 0;
    };

    std::int32_t code = 0;
    std::int64_t restTimeMs = 0;
    // Only for CODE_STARTED.
    std::optional<Start> start;

    // Raises ResponseMismatchError for an answer of another shape.
    static CreditAnswer read(const WireValue& answer, std::uint32_t answerAgeMs);
};

}  // namespace zubrix
