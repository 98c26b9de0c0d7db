// Any answer to a credit either reads or raises ResponseMismatchError, and one that reads keeps no more time
// than the server gave, less the answer's age, and never less than none; the crane's settings come with a
// credit that has started and with no other.
//
// The input gives the answer's age and either the answer's wire form, as the server writes it, or a list of
// integers with now and then a value of another kind, the shape that credit answers have.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "crane/CreditAnswer.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/DecodeError.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/WireValue.h"
#include "platform/core/Trace.h"

namespace {

using zubrix::WireValue;

WireValue builtAnswer(FuzzedDataProvider& input) {
    WireValue::List elements;
    const auto count = input.ConsumeIntegralInRange<std::size_t>(0, 10);
    for (std::size_t i = 0; i < count; ++i) {
        if (input.ConsumeIntegralInRange<int>(0, 15) != 0)
            elements.emplace_back(input.ConsumeIntegral<std::int32_t>());
        else if (input.ConsumeBool())
            elements.emplace_back(nullptr);
        else
            elements.emplace_back(input.ConsumeFloatingPoint<double>());
    }
    return WireValue(std::move(elements));
}

std::optional<WireValue> answerOf(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) return builtAnswer(input);
    const auto bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    try {
        return zubrix::CompatibleDataIO::read(zubrix::ByteView(bytes.data(), bytes.size()));
    } catch (const zubrix::DecodeError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    static const bool quiet = (setTraceSink([](std::string_view) {}), true);
    (void)quiet;
    FuzzedDataProvider input(data, size);
    const auto age = input.ConsumeIntegral<std::uint32_t>();
    const auto answer = answerOf(input);
    if (!answer) return 0;
    CreditAnswer credit;
    try {
        credit = CreditAnswer::read(*answer, age);
    } catch (const ResponseMismatchError&) {
        return 0;
    }
    const std::int64_t given = answer->element(1).integer();
    if (credit.restTimeMs < 0 || credit.restTimeMs > std::max<std::int64_t>(given, 0)) __builtin_trap();
    if (credit.restTimeMs > 0 && credit.restTimeMs + age != given) __builtin_trap();
    if (credit.restTimeMs == 0 && given > static_cast<std::int64_t>(age)) __builtin_trap();
    if (credit.start.has_value() != (answer->element(0).integer() == CreditAnswer::CODE_STARTED))
        __builtin_trap();
    if (credit.start && credit.start->winFrameNum != answer->element(7).integer()) __builtin_trap();
    return 0;
}
