/*
 * Reads the answer to a credit by position: the code, the time left and, only for CODE_STARTED,
 * the six settings in elements 2 to 7.
 */
#include "crane/CreditAnswer.h"

#include <algorithm>

#include "data/compati/WireValue.h"

namespace zubrix {

std::int64_t timeLeftOnArrival(std::int64_t serverLeftMs, std::uint32_t answerAgeMs) {
    // With 5000 ms left, an answer 1200 ms old gives 3800, and one 6000 ms old gives 0 instead of
    // -1000.
    return std::max<std::int64_t>(0, serverLeftMs - answerAgeMs);
}

CreditAnswer CreditAnswer::read(const WireValue& answer, std::uint32_t answerAgeMs) {
    CreditAnswer credit;
    credit.code = answer.element(0).integer();
    credit.restTimeMs = timeLeftOnArrival(answer.element(1).integer(), answerAgeMs);
    if (credit.code == CODE_STARTED) {
        credit.start =
            Start{answer.element(2).integer(), answer.element(3).integer(), answer.element(4).integer(),
                  answer.element(5).integer(), answer.element(6).integer(), answer.element(7).integer()};
    }
    return credit;
}

}  // namespace zubrix
