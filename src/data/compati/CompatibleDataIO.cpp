/*
 * Thin entry points that pass encoding to a WireWriter and decoding to a WireReader, both set up
 * afresh for each call.
 */
#include "data/compati/CompatibleDataIO.h"

#include "data/compati/ResponseMismatchError.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "platform/core/Trace.h"

namespace zubrix {

void CompatibleDataIO::write(Bytes& buffer, const WireValue& value, int id, WireSide side) {
    // Null passes because it has an identifier of its own, and an id named by the caller skips the
    // lookup.
    if (!value.isNull() && id < 0 && WireWriter::naturalId(value, side) < 0) {
        trace("not supported type: " + value.describe());
        return;
    }
    // Encoding goes to the writer's own bytes first, so an exception halfway leaves nothing
    // partial in buffer.
    WireWriter writer(side);
    writer.value(value, id);
    const auto& written = writer.bytes();
    buffer.insert(buffer.end(), written.begin(), written.end());
}

WireValue CompatibleDataIO::read(ByteView bytes, WireSide side) {
    WireReader reader(bytes, side);
    return reader.value();
}

int CompatibleDataIO::getClassID(const WireValue& value, WireSide side) {
    return WireWriter::naturalId(value, side);
}

std::size_t CompatibleDataIO::countKeys(const WireValue& map) {
    if (map.is(WireValue::Kind::IntMap)) return map.intMap().size();
    if (map.is(WireValue::Kind::TextMap)) return map.textMap().size();
    throw ResponseMismatchError("expected a map, found " + map.describe());
}

}  // namespace zubrix
