#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/compati/Record.h"
#include "platform/core/Bytes.h"
#include "platform/core/Object.h"

namespace zubrix {

// One value as the wire carries it: null, a 32-bit integer, a real, a text, a byte block, a list, a map
// keyed by integers or by texts, or a record. The three integer identifiers of the wire decode alike.
//
// The accessors are checked: asking a value for a kind it is not raises ResponseMismatchError. Indexing a
// list past its end, or a map by a missing key, gives null.
class WireValue {
public:
    enum class Kind { Null, Integer, Real, Text, Bytes, List, IntMap, TextMap, Record };

    using List = std::vector<WireValue>;
    using IntMap = std::map<std::int32_t, WireValue>;
    using TextMap = std::map<std::string, WireValue, std::less<>>;

    WireValue() = default;
    WireValue(std::nullptr_t) {}
    WireValue(std::int32_t integer) : data(integer) {}
    WireValue(double real) : data(real) {}
    WireValue(std::string text) : data(std::move(text)) {}
    WireValue(const char* text) : data(std::string(text)) {}
    WireValue(Bytes bytes) : data(std::move(bytes)) {}
    WireValue(List list) : data(std::move(list)) {}
    WireValue(IntMap map) : data(std::move(map)) {}
    WireValue(TextMap map) : data(std::move(map)) {}
    // A null Ref makes a null value.
    template <class R> WireValue(Ref<R> record) {
        if (record) data = Ref<Record>(std::move(record));
    }
    WireValue(bool) = delete;

    Kind kind() const { return static_cast<Kind>(data.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool is(Kind wanted) const { return kind() == wanted; }

    std::int32_t integer() const;
    // An integer or a real.
    double number() const;
    // A number as an integer field stores it: the fraction dropped, NaN as 0, out-of-range values held at the
    // ends; none for a value that is no number.
    std::optional<std::int32_t> asInt32() const;
    const std::string& text() const;
    const Bytes& bytes() const;
    const List& list() const;
    const IntMap& intMap() const;
    const TextMap& textMap() const;
    const Ref<Record>& record() const;

    // The record when this is a T, else null.
    template <class T> Ref<T> recordAs() const {
        const auto* held = std::get_if<Ref<Record>>(&data);
        return held && (*held)->typeId() == T::TYPE_ID ? std::static_pointer_cast<T>(*held) : nullptr;
    }
    // The record, which must be a T.
    template <class T> Ref<T> recordOf() const {
        auto held = recordAs<T>();
        if (!held) mismatch("a record of type " + std::to_string(T::TYPE_ID));
        return held;
    }

    // The elements of a list, each of which must be a T.
    template <class T> std::vector<Ref<T>> recordsOf() const {
        std::vector<Ref<T>> records;
        records.reserve(list().size());
        for (const auto& element : list()) records.push_back(element.recordOf<T>());
        return records;
    }

    // Element of a list; null past its end.
    const WireValue& element(std::size_t index) const;
    std::size_t size() const { return list().size(); }
    // Entry of a map; null when the key is missing.
    const WireValue& entry(std::int32_t key) const;
    const WireValue& entry(std::string_view key) const;

    // A short text form for traces.
    std::string describe() const;

    // Records compare by identity.
    friend bool operator==(const WireValue&, const WireValue&) = default;

private:
    [[noreturn]] void mismatch(const std::string& wanted) const;

    std::variant<std::monostate, std::int32_t, double, std::string, zubrix::Bytes, List, IntMap, TextMap,
                 Ref<zubrix::Record>>
        data;
};

}  // namespace zubrix
