/*
 * Turns values and record fields into big-endian bytes appended to one buffer. value() settles an
 * identifier, checks it against the value's kind, writes it and then the payload, calling itself
 * for the entries of lists and maps; records go through anyRecord() to the writer registered for
 * their type. One depth counter is shared by all nested calls and bounds the recursion. Bytes are
 * appended as the work proceeds, so after an EncodeError the buffer may end in the middle of a
 * value.
 */
#include "data/compati/WireWriter.h"

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/RecordType.h"

namespace zubrix {
namespace {

using IO = CompatibleDataIO;

// A number stored in an integer field; anything else cannot be written there.
std::int32_t toInt32(const WireValue& value) {
    if (const auto number = value.asInt32()) return *number;
    throw EncodeError("expected a number, found " + value.describe());
}

}  // namespace

WireWriter::Nesting::Nesting(WireWriter& writer) : writer(writer) {
    // With a limit of 64, the 64th open level passes and the 65th throws.
    if (++writer.depth > MAX_DEPTH) {
        // A constructor that throws gets no destructor call, so the level has to be given back
        // here or the counter would stay one too high.
        --writer.depth;
        throw EncodeError(fmt::format("values nest deeper than {}", MAX_DEPTH));
    }
}

void WireWriter::f32(double value) {
    // A double beyond the range of a single has no defined conversion; it becomes an infinity.
    constexpr double LARGEST = std::numeric_limits<float>::max();
    float single;
    // NaN compares false with both limits, so it needs its own test ahead of them. For the rest,
    // 1e39 becomes infinity, -1e39 negative infinity, and 0.1 is rounded to a single.
    if (std::isnan(value))
        single = std::numeric_limits<float>::quiet_NaN();
    else if (value > LARGEST)
        single = std::numeric_limits<float>::infinity();
    else if (value < -LARGEST)
        single = -std::numeric_limits<float>::infinity();
    else
        single = static_cast<float>(value);
    u32(std::bit_cast<std::uint32_t>(single));
}

void WireWriter::f64(double value) {
    // The bit pattern is sent unchanged, high word first, giving eight big-endian bytes: 1.0 is
    // 0x3FF0000000000000 and starts with 3F F0.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    u32(static_cast<std::uint32_t>(bits >> 32));
    u32(static_cast<std::uint32_t>(bits));
}

void WireWriter::utf(std::string_view text) {
    if (text.size() > MAX_UTF_BYTES)
        throw EncodeError(fmt::format("a text of {} bytes is longer than {}", text.size(), MAX_UTF_BYTES));
    // The length counts bytes, not characters, and fills all 16 bits: 40000 goes out as 9C 40,
    // which a reader must take as unsigned.
    i16(static_cast<std::int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void WireWriter::count(std::size_t length) {
    // The limit keeps the count non-negative even when the two bytes are read as a signed number.
    if (length > MAX_COUNT) throw EncodeError(fmt::format("a count of {} is above {}", length, MAX_COUNT));
    i16(static_cast<std::int32_t>(length));
}

int WireWriter::naturalId(const WireValue& value, WireSide side) {
    switch (value.kind()) {
        case WireValue::Kind::Null: return IO::ID_NULL;
        case WireValue::Kind::Text: return IO::ID_String;
        case WireValue::Kind::Bytes: return IO::ID_ByteArray;
        case WireValue::Kind::Real: return IO::ID_Number;
        case WireValue::Kind::Record: return value.record()->typeId();
        // Integers, lists and maps have a natural identifier on the server side only. On the
        // client side the -1 makes value() throw unless its caller names an identifier.
        case WireValue::Kind::Integer: return side == WireSide::Server ? IO::ID_INT : -1;
        case WireValue::Kind::List: return side == WireSide::Server ? IO::ID_OBJECT_ARRAY : -1;
        case WireValue::Kind::IntMap: return side == WireSide::Server ? IO::ID_INTHASHMAP : -1;
        case WireValue::Kind::TextMap: return side == WireSide::Server ? IO::ID_HASHMAP : -1;
    }
    return -1;
}

void WireWriter::anyRecord(const Record& record) {
    // The record's own identifier selects the writer, and only the body is written; the caller
    // decides whether an identifier goes before it.
    const auto* type = findRecordType(record.typeId());
    if (!type) throw EncodeError(fmt::format("no record has the identifier {}", record.typeId()));
    type->write(record, *this);
}

void WireWriter::value(const WireValue& value, int id) {
    const Nesting nesting(*this);
    // Null is handled before the identifier is looked at, so a null passed with ID_INT still goes
    // out as ID_NULL alone.
    if (value.isNull()) {
        i16(IO::ID_NULL);
        return;
    }
    if (id < 0) id = naturalId(value, side_);
    if (id < 0) throw EncodeError("not supported type: " + value.describe());
    if (id > IO::ID_GooglePlayPurchaseDataC2S)
        throw EncodeError(fmt::format("no value has the identifier {}", id));
    // Identifiers from here up denote records. The requested one must equal the record's own, or
    // the reader would parse the body as another type.
    if (id >= IO::ID_CommonConstants) {
        if (!value.is(WireValue::Kind::Record) || value.record()->typeId() != id)
            throw EncodeError(fmt::format("{} cannot be written as record {}", value.describe(), id));
        i16(id);
        anyRecord(*value.record());
        return;
    }
    // These kind checks run before the identifier is written, so a mismatch found here adds
    // nothing to the buffer. Numbers are not checked here; they are converted later, after their
    // identifier.
    const auto need = [&](WireValue::Kind kind) {
        if (!value.is(kind))
            throw EncodeError(fmt::format("{} cannot be written as {}", value.describe(), id));
    };
    switch (id) {
        case IO::ID_OBJECT_ARRAY:
        case IO::ID_INT_ARRAY:
        case IO::ID_SHORT_ARRAY:
        case IO::ID_FLOAT_ARRAY: need(WireValue::Kind::List); break;
        case IO::ID_ByteArray: need(WireValue::Kind::Bytes); break;
        case IO::ID_String: need(WireValue::Kind::Text); break;
        case IO::ID_INTHASHMAP: need(WireValue::Kind::IntMap); break;
        case IO::ID_HASHMAP: need(WireValue::Kind::TextMap); break;
        default: break;
    }
    i16(id);
    switch (id) {
        case IO::ID_OBJECT_ARRAY: {
            const auto& elements = value.list();
            count(elements.size());
            // The client writes a list of records as bare bodies: the reader knows their type.
            if (side_ == WireSide::Client && !elements.empty() &&
                elements.front().is(WireValue::Kind::Record)) {
                // The first element sets the type for the whole list. Two records of one type
                // become identifier, count 2, body, body.
                const auto type = elements.front().record()->typeId();
                for (const auto& element : elements) {
                    // A null element is refused as well, since a bare body has no identifier with
                    // which to mark it.
                    if (!element.is(WireValue::Kind::Record) || element.record()->typeId() != type)
                        throw EncodeError("a list of records holds " + element.describe());
                    anyRecord(*element.record());
                }
            } else {
                // No identifier is passed on, so each element needs a natural one; a client list
                // of integers therefore throws here, whereas ID_INT_ARRAY accepts it.
                for (const auto& element : elements) this->value(element);
            }
            break;
        }
        case IO::ID_INT_ARRAY:
        case IO::ID_SHORT_ARRAY:
        case IO::ID_FLOAT_ARRAY: {
            const auto& elements = value.list();
            count(elements.size());
            for (const auto& element : elements) {
                // Elements carry no identifier of their own because the array's identifier fixes
                // their width. A short keeps the low 16 bits, so 70000 is stored as 4464.
                if (id == IO::ID_INT_ARRAY)
                    i32(toInt32(element));
                else if (id == IO::ID_SHORT_ARRAY)
                    i16(toInt32(element));
                else
                    f32(element.number());
            }
            break;
        }
        case IO::ID_ByteArray: {
            const auto& block = value.bytes();
            if (block.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
                throw EncodeError("a byte block longer than 2 GiB");
            // Blocks have a 32-bit length, so the 32767 limit of count() does not apply to them.
            i32(static_cast<std::int32_t>(block.size()));
            raw(block);
            break;
        }
        case IO::ID_String: utf(value.text()); break;
        case IO::ID_INTHASHMAP:
            count(value.intMap().size());
            for (const auto& [key, entry] : value.intMap()) {
                // The key is four bare bytes, while the entry is a complete value with its
                // identifier.
                i32(key);
                this->value(entry);
            }
            break;
        case IO::ID_HASHMAP:
            count(value.textMap().size());
            for (const auto& [key, entry] : value.textMap()) {
                utf(key);
                this->value(entry);
            }
            break;
        case IO::ID_Byte: i8(toInt32(value)); break;
        case IO::ID_INT: i32(toInt32(value)); break;
        case IO::ID_Number: f64(value.number()); break;
        case IO::ID_SHORT: i16(toInt32(value)); break;
        default: break;
    }
}

void WireWriter::intList(const std::optional<std::vector<std::int32_t>>& integers) {
    // Null and empty stay distinct: null is the two-byte null identifier, an empty list is the
    // array identifier and a zero count.
    if (!integers) {
        i16(IO::ID_NULL);
        return;
    }
    i16(IO::ID_INT_ARRAY);
    count(integers->size());
    for (const auto integer : *integers) i32(integer);
}

void WireWriter::textList(const std::optional<std::vector<std::string>>& texts) {
    if (!texts) {
        i16(IO::ID_NULL);
        return;
    }
    i16(IO::ID_OBJECT_ARRAY);
    count(texts->size());
    for (const auto& text : *texts) {
        // Every text has its own identifier because this is an object array. A list holding just
        // "ab" takes ten bytes: identifier, count, text identifier, length and two letters.
        i16(IO::ID_String);
        utf(text);
    }
}

}  // namespace zubrix
