/*
 * Decodes values that announce their own type: value() reads a two-byte identifier, picks the
 * matching body and calls itself for the contents of lists and maps. The read position and the
 * nesting depth are shared by all these calls, and each read moves the position on. The list and
 * block helpers for record fields fall back on value(), so even a field of the wrong kind is
 * consumed before they report it as absent, and the next field starts at the right byte.
 */
#include "data/compati/WireReader.h"

#include <fmt/format.h>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/RecordType.h"
#include "platform/core/Trace.h"

namespace zubrix {

WireReader::Nesting::Nesting(WireReader& reader) : reader(reader) {
    // A destructor does not run for an object whose constructor throws, so the count is taken back
    // by hand before the throw. Depth 64 is accepted and 65 raises the error.
    if (++reader.depth > MAX_DEPTH) {
        --reader.depth;
        throw DecodeError(fmt::format("values nest deeper than {}", MAX_DEPTH));
    }
}

void WireReader::throwEnd() {
    throw DecodeError("the data ends inside a value");
}

std::size_t WireReader::count(std::size_t elementSize) {
    const std::int16_t length = i16();
    if (length < 0) throw DecodeError(fmt::format("a count of {} is negative", length));
    // Checked before the caller reserves memory: 1000 integers of 4 bytes need 4000 bytes, so with
    // 3999 left this throws. The product cannot overflow, as a count is at most 32767 and the
    // element sizes are small.
    if (static_cast<std::size_t>(length) * elementSize > remaining()) throwEnd();
    return static_cast<std::size_t>(length);
}

WireValue WireReader::value() {
    using IO = CompatibleDataIO;
    const Nesting nesting(*this);
    const std::int16_t id = i16();
    switch (id) {
        case IO::ID_NULL: return {};
        case IO::ID_OBJECT_ARRAY: {
            // An element is a complete value, so it takes at least the two bytes of its
            // identifier.
            const std::size_t length = count(2);
            WireValue::List elements;
            elements.reserve(length);
            for (std::size_t i = 0; i < length; ++i) elements.push_back(value());
            return elements;
        }
        case IO::ID_INT_ARRAY: {
            const std::size_t length = count(4);
            WireValue::List elements;
            elements.reserve(length);
            for (std::size_t i = 0; i < length; ++i) elements.emplace_back(i32());
            return elements;
        }
        case IO::ID_SHORT_ARRAY: {
            const std::size_t length = count(2);
            WireValue::List elements;
            elements.reserve(length);
            for (std::size_t i = 0; i < length; ++i) elements.emplace_back(std::int32_t{i16()});
            return elements;
        }
        case IO::ID_ByteArray: {
            const std::int32_t length = i32();
            // This length has 32 bits, unlike the 16-bit counts. The sign is tested before the
            // cast, which would turn -1 into a huge size.
            if (length < 0) throw DecodeError(fmt::format("a byte block of {} bytes", length));
            const auto* p = take(static_cast<std::size_t>(length));
            return Bytes(p, p + length);
        }
        case IO::ID_FLOAT_ARRAY: {
            const std::size_t length = count(4);
            WireValue::List elements;
            elements.reserve(length);
            for (std::size_t i = 0; i < length; ++i) elements.emplace_back(f32());
            return elements;
        }
        case IO::ID_String: return utf();
        case IO::ID_INTHASHMAP: {
            // The least entry is a four-byte key and a two-byte value identifier.
            const std::size_t length = count(6);
            WireValue::IntMap entries;
            for (std::size_t i = 0; i < length; ++i) {
                // The key is read in a statement of its own because C++ does not fix the order in
                // which arguments are evaluated, and the key comes first on the wire. A repeated
                // key keeps its last value, so the map can hold fewer entries than the count.
                const std::int32_t key = i32();
                entries.insert_or_assign(key, value());
            }
            return entries;
        }
        case IO::ID_HASHMAP: {
            // The least entry is an empty text, which is its two-byte length, and a two-byte value
            // identifier.
            const std::size_t length = count(4);
            WireValue::TextMap entries;
            for (std::size_t i = 0; i < length; ++i) {
                std::string key = utf();
                entries.insert_or_assign(std::move(key), value());
            }
            return entries;
        }
        case IO::ID_Byte: return std::int32_t{i8()};
        case IO::ID_INT: return i32();
        case IO::ID_Number: return f64();
        case IO::ID_SHORT: return std::int32_t{i16()};
        default: break;
    }
    const auto* type = findRecordType(id);
    if (!type) {
        // What follows is read from where this value's body would begin.
        trace(fmt::format("not supported type: {}", id));
        return {};
    }
    auto record = type->create();
    type->read(*record, *this);
    return record;
}

// An element that is no number becomes 0 instead of being skipped, so later elements keep their
// index.
std::int32_t WireReader::toInt32(const WireValue& value) {
    return value.asInt32().value_or(0);
}

std::optional<std::vector<std::int32_t>> WireReader::intList() {
    if (peekId() == CompatibleDataIO::ID_INT_ARRAY) {
        // peekId() left the position before the identifier, so it is stepped over here. This path
        // fills the vector directly, without building a WireValue for each integer.
        at += 2;
        const std::size_t length = count(4);
        std::vector<std::int32_t> integers(length);
        for (auto& integer : integers) integer = i32();
        return integers;
    }
    // Other lists are converted element by element: a list of 1.9 and null gives 1 and 0. A null
    // field gives no list, which differs from an empty one.
    const auto other = value();
    if (!other.is(WireValue::Kind::List)) return std::nullopt;
    std::vector<std::int32_t> integers;
    integers.reserve(other.size());
    for (const auto& element : other.list()) integers.push_back(toInt32(element));
    return integers;
}

std::optional<Bytes> WireReader::byteBlock() {
    auto other = value();
    if (!other.is(WireValue::Kind::Bytes)) return std::nullopt;
    return other.bytes();
}

std::optional<std::vector<std::string>> WireReader::textList() {
    const auto other = value();
    if (!other.is(WireValue::Kind::List)) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(other.size());
    // An element that is not a text reads as an empty one, so that positions keep their meaning.
    for (const auto& element : other.list())
        texts.push_back(element.is(WireValue::Kind::Text) ? element.text() : std::string());
    return texts;
}

}  // namespace zubrix
