// Any byte string either decodes or raises DecodeError. What decodes, written back in the server's form,
// reads again and writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/DecodeError.h"
#include "data/compati/WireReader.h"
#include "platform/core/Trace.h"

namespace {

zubrix::Bytes serverForm(const zubrix::WireValue& value) {
    zubrix::Bytes bytes;
    zubrix::CompatibleDataIO::write(bytes, value, -1, zubrix::WireSide::Server);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    static const bool quiet = (setTraceSink([](std::string_view) {}), true);
    (void)quiet;
    const ByteView input(data, size);
    try {
        WireReader reader(input, WireSide::Server);
        reader.value();
    } catch (const DecodeError&) {
    }
    WireValue value;
    try {
        value = CompatibleDataIO::read(input);
    } catch (const DecodeError&) {
        return 0;
    }
    const Bytes once = serverForm(value);
    if (serverForm(CompatibleDataIO::read(once)) != once) __builtin_trap();
    return 0;
}
