#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/compati/EncodeError.h"
#include "data/compati/Float32.h"
#include "data/compati/WireSide.h"
#include "data/compati/WireTraits.h"
#include "data/compati/WireValue.h"
#include "platform/core/Bytes.h"

namespace zubrix {

// Appends values and record fields to a block of bytes, big-endian.
//
// Field types and their wire forms:
//   bool, std::int8_t, std::int16_t, std::int32_t   one, one, two, four bytes
//   double / f32(double)                            a double, or a single
//   std::string                                     16-bit byte length and UTF-8, no identifier
//   Ref<R> (R a record)                             a complete value: R's identifier and body, or null
//   std::optional<std::vector<std::int32_t>>        an integer list (identifier 2), or null
//   std::optional<Bytes>                            a byte block (identifier 4), or null
//   std::optional<std::vector<std::string>>         a list (identifier 1) of texts, or null
//   std::optional<std::vector<Ref<R>>>              a list (identifier 1) of R; see WireSide
//   std::map<std::int32_t or std::string, V>        count, then key and complete value, no identifier;
//                                                   V is a Ref<R>, std::int32_t, std::string or WireValue
//   WireValue                                       a complete value under its natural identifier
//   Required<T>                                     as T
// A reader of a list field takes any list, and a reader of a tagged field leaves it null when the value
// there is of another kind; a map entry of another kind is dropped, except that a record map keeps null.
//
// Anything without a well-formed wire form raises EncodeError, with no partial value left behind by
// CompatibleDataIO::write.
class WireWriter {
public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::size_t MAX_COUNT = 32767;
    static constexpr std::size_t MAX_UTF_BYTES = 65535;

    explicit WireWriter(WireSide side = WireSide::Client) : side_(side) {}

    WireSide side() const { return side_; }
    const Bytes& bytes() const { return out; }
    Bytes take() { return std::move(out); }

    // The integer writers store the low 8, 16 or 32 bits.
    void i8(std::int32_t value) { out.push_back(static_cast<std::uint8_t>(value)); }
    void i16(std::int32_t value) {
        out.push_back(static_cast<std::uint8_t>(value >> 8));
        out.push_back(static_cast<std::uint8_t>(value));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(double value);
    void f64(double value);
    void boolean(bool value) { out.push_back(value ? 1 : 0); }
    void utf(std::string_view text);
    void raw(ByteView bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
    void count(std::size_t length);

    // One complete value under `id`, or under its natural identifier when `id` is -1. Null is always
    // written as identifier 0.
    void value(const WireValue& value, int id = -1);

    // The identifier that a value is written under when the caller names none; -1 when it has none.
    static int naturalId(const WireValue& value, WireSide side);

    // The body of a record, without its identifier.
    template <class R> void body(const R& record) {
        const Nesting nesting(*this);
        // fields() serves reading too, so it is not const; writing only reads the fields.
        const_cast<R&>(record).fields(*this);
    }

    // Writes the next field of a record; the name stays off the wire.
    template <class T> void operator()(std::string_view, T&& value) { field(value); }

private:
    class Nesting {
    public:
        explicit Nesting(WireWriter& writer);
        ~Nesting() { --writer.depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        WireWriter& writer;
    };

    void u32(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void anyRecord(const Record& record);
    void intList(const std::optional<std::vector<std::int32_t>>& integers);
    void textList(const std::optional<std::vector<std::string>>& texts);

    template <class R> void taggedRecord(const Ref<R>& record) {
        if (!record) {
            i16(0);
            return;
        }
        i16(R::TYPE_ID);
        body(*record);
    }

    template <class List> void recordList(const List& records) {
        if (!records) {
            i16(0);
            return;
        }
        i16(1);
        count(records->size());
        for (const auto& record : *records) {
            if (side_ == WireSide::Server) {
                taggedRecord(record);
            } else {
                if (!record) throw EncodeError("a record list holds a null element");
                body(*record);
            }
        }
    }

    template <class Map> void map(const Map& map) {
        using Value = typename Map::mapped_type;
        count(map.size());
        for (const auto& [key, entry] : map) {
            if constexpr (std::is_same_v<typename Map::key_type, std::int32_t>)
                i32(key);
            else
                utf(key);
            if constexpr (wire::IsRecordRef<Value>::value) {
                taggedRecord(entry);
            } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                value(entry, 10);
            } else {
                value(entry);
            }
        }
    }

    template <class T> void field(const T& field) {
        if constexpr (std::is_same_v<T, bool>)
            boolean(field);
        else if constexpr (std::is_same_v<T, std::int8_t>)
            i8(field);
        else if constexpr (std::is_same_v<T, std::int16_t>)
            i16(field);
        else if constexpr (std::is_same_v<T, std::int32_t>)
            i32(field);
        else if constexpr (std::is_same_v<T, double>)
            f64(field);
        else if constexpr (std::is_same_v<T, Float32>)
            f32(field.value);
        else if constexpr (std::is_same_v<T, std::string>)
            utf(field);
        else if constexpr (std::is_same_v<T, WireValue>)
            value(field);
        else if constexpr (wire::IsRequired<T>::value)
            this->field(field.value());
        else if constexpr (wire::IsRecordRef<T>::value)
            taggedRecord(field);
        else if constexpr (wire::IsRecordList<T>::value)
            recordList(field);
        else if constexpr (std::is_same_v<T, std::optional<std::vector<std::int32_t>>>)
            intList(field);
        else if constexpr (std::is_same_v<T, std::optional<Bytes>>)
            value(field ? WireValue(*field) : WireValue());
        else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>)
            textList(field);
        else if constexpr (wire::IsMap<T>::value)
            map(field);
        else
            static_assert(sizeof(T) == 0, "no wire form for this field type");
    }

    Bytes out;
    int depth = 0;
    WireSide side_;
};

}  // namespace zubrix
