#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/compati/DecodeError.h"
#include "data/compati/Float32.h"
#include "data/compati/WireSide.h"
#include "data/compati/WireTraits.h"
#include "data/compati/WireValue.h"
#include "platform/core/Bytes.h"

namespace zubrix {

// Reads values and record fields from a block of bytes, from the front.
//
// Every length and count is checked against the bytes left, and values nest at most MAX_DEPTH deep, so
// any byte string either decodes or raises DecodeError; none makes it allocate more than a small multiple
// of its own size. A reader holds a view: the bytes must outlive it.
class WireReader {
public:
    static constexpr int MAX_DEPTH = 64;

    explicit WireReader(ByteView bytes, WireSide side = WireSide::Client) : data(bytes), side_(side) {}
    // A reader of a temporary block would outlive it.
    WireReader(Bytes&& bytes, WireSide side = WireSide::Client) = delete;

    WireSide side() const { return side_; }
    std::size_t position() const { return at; }
    std::size_t remaining() const { return data.size() - at; }

    std::int8_t i8() { return static_cast<std::int8_t>(*take(1)); }
    std::uint8_t u8() { return *take(1); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint16_t u16() {
        const auto* p = take(2);
        return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint32_t u32() {
        const auto* p = take(4);
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    }
    double f32() { return std::bit_cast<float>(u32()); }
    double f64() {
        const std::uint64_t high = u32();
        return std::bit_cast<double>(high << 32 | u32());
    }
    bool boolean() { return u8() != 0; }
    std::string utf() {
        const std::size_t length = u16();
        const auto* p = take(length);
        return {reinterpret_cast<const char*>(p), length};
    }

    // A list or map count: a signed 16-bit number, of elements of at least `elementSize` bytes each.
    std::size_t count(std::size_t elementSize);

    // One complete value: its identifier, then its body. An identifier that names nothing gives null
    // after its two bytes.
    WireValue value();

    // The body of a record whose type the caller knows.
    template <class R> void body(R& record) {
        const Nesting nesting(*this);
        record.fields(*this);
    }

    // Reads the next field of a record; see WireWriter for the wire form of each field type. The wire
    // carries no names: fields follow one another in the order of the record's list.
    template <class T> void operator()(std::string_view, T&& value) { field(value); }

private:
    class Nesting {
    public:
        explicit Nesting(WireReader& reader);
        ~Nesting() { --reader.depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        WireReader& reader;
    };

    const std::uint8_t* take(std::size_t length) {
        if (length > remaining()) throwEnd();
        const auto* p = data.data() + at;
        at += length;
        return p;
    }
    [[noreturn]] static void throwEnd();
    std::int16_t peekId() {
        const auto id = i16();
        at -= 2;
        return id;
    }

    static std::int32_t toInt32(const WireValue& value);
    std::optional<std::vector<std::int32_t>> intList();
    std::optional<Bytes> byteBlock();
    std::optional<std::vector<std::string>> textList();

    template <class R> Ref<R> taggedRecord() {
        if (peekId() != R::TYPE_ID) {
            value();
            return nullptr;
        }
        at += 2;
        auto record = std::make_shared<R>();
        body(*record);
        return record;
    }

    template <class List> List recordList() {
        using R = typename wire::ListElement<List>::type;
        const auto id = i16();
        if (id == 1) {
            const std::size_t length = count(side_ == WireSide::Client ? 2 : 0);
            std::vector<Ref<R>> records;
            // Bare bodies have no least size, so the count alone does not bound the reservation.
            records.reserve(std::min(length, remaining()));
            for (std::size_t i = 0; i < length; ++i) {
                if (side_ == WireSide::Client) {
                    records.push_back(taggedRecord<R>());
                } else {
                    records.push_back(std::make_shared<R>());
                    body(*records.back());
                }
            }
            return records;
        }
        at -= 2;
        const auto other = value();
        if (!other.is(WireValue::Kind::List)) return std::nullopt;
        return std::vector<Ref<R>>(other.list().size());
    }

    template <class Map> void map(Map& map) {
        using Key = typename Map::key_type;
        using Value = typename Map::mapped_type;
        constexpr bool intKeys = std::is_same_v<Key, std::int32_t>;
        const std::size_t length = count(intKeys ? 6 : 4);
        map.clear();
        for (std::size_t i = 0; i < length; ++i) {
            Key key;
            if constexpr (intKeys)
                key = i32();
            else
                key = utf();
            if constexpr (wire::IsRecordRef<Value>::value) {
                map.insert_or_assign(std::move(key), taggedRecord<typename Value::element_type>());
            } else if constexpr (std::is_same_v<Value, WireValue>) {
                map.insert_or_assign(std::move(key), value());
            } else {
                // Entries of another kind than the map's are dropped, as if never sent.
                const auto entry = value();
                if constexpr (std::is_same_v<Value, std::int32_t>) {
                    if (entry.is(WireValue::Kind::Integer))
                        map.insert_or_assign(std::move(key), entry.integer());
                } else {
                    static_assert(std::is_same_v<Value, std::string>,
                                  "map values are records, integers, texts or values");
                    if (entry.is(WireValue::Kind::Text)) map.insert_or_assign(std::move(key), entry.text());
                }
            }
        }
    }

    template <class T> void field(T& field) {
        if constexpr (std::is_same_v<T, bool>)
            field = boolean();
        else if constexpr (std::is_same_v<T, std::int8_t>)
            field = i8();
        else if constexpr (std::is_same_v<T, std::int16_t>)
            field = i16();
        else if constexpr (std::is_same_v<T, std::int32_t>)
            field = i32();
        else if constexpr (std::is_same_v<T, double>)
            field = f64();
        else if constexpr (std::is_same_v<T, Float32>)
            field.value = f32();
        else if constexpr (std::is_same_v<T, std::string>)
            field = utf();
        else if constexpr (std::is_same_v<T, WireValue>)
            field = value();
        else if constexpr (wire::IsRequired<T>::value)
            this->field(field.value());
        else if constexpr (wire::IsRecordRef<T>::value)
            field = taggedRecord<typename T::element_type>();
        else if constexpr (wire::IsRecordList<T>::value)
            field = recordList<T>();
        else if constexpr (std::is_same_v<T, std::optional<std::vector<std::int32_t>>>)
            field = intList();
        else if constexpr (std::is_same_v<T, std::optional<Bytes>>)
            field = byteBlock();
        else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>)
            field = textList();
        else if constexpr (wire::IsMap<T>::value)
            map(field);
        else
            static_assert(sizeof(T) == 0, "no wire form for this field type");
    }

    ByteView data;
    std::size_t at = 0;
    int depth = 0;
    WireSide side_;
};

}  // namespace zubrix
