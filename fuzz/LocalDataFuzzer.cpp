// Any byte string either reads as local data or raises IoError. What reads writes a form that reads again
// and writes back to the same bytes.
//
// The same input also builds local data through its setters, receipts and an unreported result included:
// that data either writes a form that reads back to every value it holds, or, holding more than the form can
// count, raises EncodeError.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "data/LocalData.h"
#include "data/compati/EncodeError.h"
#include "platform/runtime/Files.h"

namespace {

using zubrix::LocalData;

// Up to 200 of a kind, so that counts past what the form can hold come up.
constexpr std::size_t MAX_BUILT_COUNT = 200;

LocalData build(FuzzedDataProvider& input, bool& overCount) {
    LocalData local;
    const auto flags = input.ConsumeIntegral<std::uint32_t>();
    for (std::int32_t bit = 1; bit != 0;
         bit = static_cast<std::int32_t>(static_cast<std::uint32_t>(bit) << 1))
        local.setFlag(static_cast<LocalData::Flag>(bit), (flags & static_cast<std::uint32_t>(bit)) != 0);
    local.setServiceObjNum(input.ConsumeIntegral<std::int8_t>());
    local.setPushToken(input.ConsumeRandomLengthString(64));
    local.setAppsFlyerUid(input.ConsumeRandomLengthString(64));
    const auto receipts = input.ConsumeIntegralInRange<std::size_t>(0, MAX_BUILT_COUNT);
    for (std::size_t i = 0; i < receipts && input.remaining_bytes() > 0; ++i)
        local.addReceipt(input.ConsumeIntegralInRange<std::int32_t>(-2, 300),
                         input.ConsumeRandomLengthString(32));
    if (input.ConsumeBool()) {
        LocalData::UnreportedResult result;
        result.playId = input.ConsumeIntegral<std::int32_t>();
        result.ofItem = input.ConsumeBool();
        const auto objects = input.ConsumeIntegralInRange<std::size_t>(0, MAX_BUILT_COUNT);
        for (std::size_t i = 0; i < objects; ++i)
            result.modelIds.push_back(input.ConsumeIntegral<std::int32_t>());
        local.unreportedResult = std::move(result);
    }
    overCount = local.receiptsMap().size() > LocalData::MAX_COUNT ||
                (local.unreportedResult && local.unreportedResult->modelIds.size() > LocalData::MAX_COUNT);
    for (const auto& [uid, queue] : local.receiptsMap())
        overCount = overCount || queue.size() > LocalData::MAX_COUNT;
    return local;
}

bool sameValues(const LocalData& a, const LocalData& b) {
    return a.bitFlag() == b.bitFlag() && a.serviceObjNum() == b.serviceObjNum() &&
           a.getPushToken() == b.getPushToken() && a.getAppsFlyerUid() == b.getAppsFlyerUid() &&
           a.receiptsMap() == b.receiptsMap() && a.unreportedResult == b.unreportedResult;
}

void builtRoundTrip(const std::uint8_t* data, std::size_t size, std::uint32_t owner) {
    FuzzedDataProvider input(data, size);
    bool overCount = false;
    const LocalData local = build(input, overCount);
    zubrix::Bytes form;
    try {
        form = local.writeExternal(owner);
    } catch (const zubrix::EncodeError&) {
        if (!overCount) __builtin_trap();
        return;
    }
    if (overCount || !sameValues(LocalData::readExternal(form, owner), local)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    // The owner is taken from the input itself, so that the fuzzer reaches the body behind it.
    const std::uint32_t owner = size >= 5 ? std::uint32_t{data[1]} << 24 | std::uint32_t{data[2]} << 16 |
                                                std::uint32_t{data[3]} << 8 | data[4]
                                          : 0;
    builtRoundTrip(data, size, owner);
    LocalData local;
    try {
        local = LocalData::readExternal(ByteView(data, size), owner);
    } catch (const IoError&) {
        return 0;
    }
    const Bytes once = local.writeExternal(owner);
    const LocalData again = LocalData::readExternal(once, owner);
    if (!sameValues(again, local) || again.writeExternal(owner) != once) __builtin_trap();
    return 0;
}
