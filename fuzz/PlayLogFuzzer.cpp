// Any byte string either reads as a play log or raises DecodeError. A log that reads writes back to bytes
// that read again and write back the same.
#include <cstddef>
#include <cstdint>

#include "data/compati/DecodeError.h"
#include "phys/CranePlayLogData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    CranePlayLogData log;
    try {
        log = CranePlayLogData::read(ByteView(data, size));
    } catch (const DecodeError&) {
        return 0;
    }
    const Bytes once = log.write();
    if (CranePlayLogData::read(once).write() != once) __builtin_trap();
    return 0;
}
