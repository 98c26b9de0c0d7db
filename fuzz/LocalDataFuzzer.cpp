// Any byte string either reads as local data or raises IoError. What reads writes a form that reads again
// and writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/LocalData.h"
#include "platform/runtime/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    // The owner is taken from the input itself, so that the fuzzer reaches the body behind it.
    const std::uint32_t owner = size >= 5 ? std::uint32_t{data[1]} << 24 | std::uint32_t{data[2]} << 16 |
                                                std::uint32_t{data[3]} << 8 | data[4]
                                          : 0;
    LocalData local;
    try {
        local = LocalData::readExternal(ByteView(data, size), owner);
    } catch (const IoError&) {
        return 0;
    }
    const Bytes once = local.writeExternal(owner);
    if (LocalData::readExternal(once, owner).writeExternal(owner) != once) __builtin_trap();
    return 0;
}
