#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/compati/Float32.h"
#include "data/compati/WireTraits.h"
#include "data/compati/WireValue.h"
#include "platform/core/Bytes.h"
#include "platform/core/Json.h"

namespace zubrix {

// Fills records from their readable form: a JSON object with one key a field, named as in the record's
// field list. The development tools write the setting sources in it.
//
// Every key must name a field and every field must be given, but for those that may be null (records,
// lists of records, integers or texts, and byte blocks): for them a missing key or null means null.
// Integer fields take whole numbers in their range, f32 and double fields any number, text fields texts.
// A list is an array, a byte block an array of numbers 0 to 255, a map an object (integer keys in
// decimal). A field or map entry of any kind of value takes null, a number, a text, an array or an object
// (a text map); whole numbers within 32 bits become integers. Anything else raises JsonFieldError naming
// the file and the key path; the record is then partly filled, and it and the reader should be dropped.
class JsonFieldReader {
public:
    // `file` is how errors name the source.
    explicit JsonFieldReader(std::string file) : file(std::move(file)) {}

    // Fills any field type, a record or a map, from `json`; `path` leads to it in the file.
    template <class T> void read(const Json& json, T& target, const std::string& path = {}) {
        fill(json, path, target);
    }

    template <class R> void body(const Json& json, R& record, const std::string& path = {}) {
        beginRecord(json, path);
        record.fields(*this);
        endRecord();
    }

    // The next field of the record being read.
    template <class T> void operator()(std::string_view name, T&& field) {
        using F = std::remove_cvref_t<T>;
        const auto path = childPath(frames.back().path, name);
        const Json* json = member(name, path, mayBeNull<F>());
        if (!json) {
            if constexpr (mayBeNull<F>()) field = F{};
            return;
        }
        fill(*json, path, field);
    }

private:
    struct Frame {
        const Json* object;
        std::string path;
        std::vector<std::string_view> names;
    };

    template <class F> static constexpr bool mayBeNull() {
        return wire::IsRecordRef<F>::value || wire::IsRecordList<F>::value ||
               std::is_same_v<F, std::optional<std::vector<std::int32_t>>> ||
               std::is_same_v<F, std::optional<Bytes>> ||
               std::is_same_v<F, std::optional<std::vector<std::string>>> || std::is_same_v<F, WireValue>;
    }

    static std::string childPath(const std::string& path, std::string_view name);

    void beginRecord(const Json& json, const std::string& path);
    void endRecord();
    // The value of a field of the current record; null for a missing or null value that may be null.
    const Json* member(std::string_view name, const std::string& path, bool nullable);

    [[noreturn]] void fail(const std::string& path, const std::string& problem) const;
    bool isNull(const Json& json) const;
    std::int64_t integer(const Json& json, const std::string& path, std::int64_t least,
                         std::int64_t most) const;
    double number(const Json& json, const std::string& path) const;
    bool boolean(const Json& json, const std::string& path) const;
    std::string text(const Json& json, const std::string& path) const;
    WireValue value(const Json& json, const std::string& path) const;
    Bytes bytes(const Json& json, const std::string& path) const;
    std::size_t arraySize(const Json& json, const std::string& path) const;
    const Json& element(const Json& json, std::size_t index) const;
    std::vector<std::pair<std::string, const Json*>> entries(const Json& json, const std::string& path) const;
    std::int32_t intKey(const std::string& key, const std::string& path) const;

    template <class I> I whole(const Json& json, const std::string& path) const {
        return static_cast<I>(
            integer(json, path, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    }

    template <class T> void fill(const Json& json, const std::string& path, T& field) {
        if constexpr (std::is_same_v<T, bool>) {
            field = boolean(json, path);
        } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t> ||
                             std::is_same_v<T, std::int32_t>) {
            field = whole<T>(json, path);
        } else if constexpr (std::is_same_v<T, double>) {
            field = number(json, path);
        } else if constexpr (std::is_same_v<T, Float32>) {
            field.value = number(json, path);
        } else if constexpr (std::is_same_v<T, std::string>) {
            field = text(json, path);
        } else if constexpr (std::is_same_v<T, WireValue>) {
            field = value(json, path);
        } else if constexpr (wire::IsRequired<T>::value) {
            fill(json, path, field.value());
        } else if constexpr (wire::IsRecordRef<T>::value) {
            if (isNull(json)) {
                field = nullptr;
            } else {
                auto record = std::make_shared<typename T::element_type>();
                body(json, *record, path);
                field = std::move(record);
            }
        } else if constexpr (wire::IsMap<T>::value) {
            map(json, path, field);
        } else if constexpr (std::is_same_v<T, std::optional<Bytes>>) {
            field = isNull(json) ? std::nullopt : std::optional(bytes(json, path));
        } else if constexpr (wire::IsOptional<T>::value) {
            list(json, path, field);
        } else {
            static_assert(sizeof(T) == 0, "no readable form for this field type");
        }
    }

    template <class List> void list(const Json& json, const std::string& path, List& field) {
        if (isNull(json)) {
            field = std::nullopt;
            return;
        }
        const std::size_t length = arraySize(json, path);
        typename List::value_type elements(length);
        for (std::size_t i = 0; i < length; ++i)
            fill(element(json, i), path + "[" + std::to_string(i) + "]", elements[i]);
        field = std::move(elements);
    }

    template <class Map> void map(const Json& json, const std::string& path, Map& field) {
        field.clear();
        for (const auto& [key, entry] : entries(json, path)) {
            const auto entryPath = childPath(path, key);
            typename Map::mapped_type value{};
            fill(*entry, entryPath, value);
            if constexpr (std::is_same_v<typename Map::key_type, std::int32_t>)
                field.insert_or_assign(intKey(key, entryPath), std::move(value));
            else
                field.insert_or_assign(key, std::move(value));
        }
    }

    std::string file;
    std::vector<Frame> frames;
};

}  // namespace zubrix
