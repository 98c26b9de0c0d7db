/*
 * Does the part of reading JSON records that does not depend on the field's C++ type, leaving the
 * header's templates to choose by type. A record is read between beginRecord(), which pushes a
 * frame, and endRecord(), which pops it; in between, member() looks up each field in the top frame
 * and notes its name, and nested records push frames of their own. The converters leave the frames
 * alone: they take a JSON value with its path and return the result or end in fail(). After a
 * failure the frames of the unfinished records stay on the stack.
 */
#include "data/compati/JsonFieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/compati/JsonFieldError.h"

namespace zubrix {
namespace {

// Whole numbers are tested before numbers because is_number() is true of them too.
std::string kindOf(const Json& json) {
    if (json.is_number_integer()) return "a whole number";
    if (json.is_number()) return "a number";
    if (json.is_string()) return "a text";
    if (json.is_boolean()) return "true or false";
    if (json.is_array()) return "an array";
    if (json.is_object()) return "an object";
    return "null";
}

}  // namespace

// At the top of the file the path is empty and the name stands without a dot: "x" under "" is "x",
// under "1.slopeDef" it is "1.slopeDef.x".
std::string JsonFieldReader::childPath(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

void JsonFieldReader::fail(const std::string& path, const std::string& problem) const {
    throw JsonFieldError(file, path, problem);
}

void JsonFieldReader::beginRecord(const Json& json, const std::string& path) {
    if (!json.is_object()) fail(path, "expected an object of fields, found " + kindOf(json));
    frames.push_back({&json, path, {}});
}

// Must run after the record's fields(), since a key counts as known only once member() has noted
// its name.
void JsonFieldReader::endRecord() {
    const auto& frame = frames.back();
    for (const auto& [key, value] : frame.object->items()) {
        if (std::find(frame.names.begin(), frame.names.end(), key) == frame.names.end())
            fail(childPath(frame.path, key), "is no field of this record");
    }
    // The loop above reads through a reference into this frame, so the pop has to come last.
    frames.pop_back();
}

const Json* JsonFieldReader::member(std::string_view name, const std::string& path, bool nullable) {
    auto& frame = frames.back();
    // Only a view is kept, so the characters must outlive the frame, as those of a string literal
    // do.
    frame.names.push_back(name);
    const auto found = frame.object->find(name);
    if (found == frame.object->end()) {
        if (nullable) return nullptr;
        fail(path, "is missing");
    }
    if (found->is_null() && !nullable) fail(path, "may not be null");
    // A nullable field given as null yields a pointer to that JSON null, which fill() turns into
    // the field's own null; nullptr is returned just for a missing key.
    return &*found;
}

bool JsonFieldReader::isNull(const Json& json) const {
    return json.is_null();
}

std::int64_t JsonFieldReader::integer(const Json& json, const std::string& path, std::int64_t least,
                                      std::int64_t most) const {
    if (!json.is_number_integer()) fail(path, "expected a whole number, found " + kindOf(json));
    // Tested while still unsigned: 18446744073709551615 would become -1 in the signed conversion
    // below and pass as in range. The cast of the limit needs `most` to be zero or more.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(most))
        fail(path, fmt::format("{} is above {}", json.get<std::uint64_t>(), most));
    const auto number = json.get<std::int64_t>();
    if (number < least || number > most)
        fail(path, fmt::format("{} is outside {} to {}", number, least, most));
    return number;
}

double JsonFieldReader::number(const Json& json, const std::string& path) const {
    if (!json.is_number()) fail(path, "expected a number, found " + kindOf(json));
    return json.get<double>();
}

bool JsonFieldReader::boolean(const Json& json, const std::string& path) const {
    if (!json.is_boolean()) fail(path, "expected true or false, found " + kindOf(json));
    return json.get<bool>();
}

std::string JsonFieldReader::text(const Json& json, const std::string& path) const {
    if (!json.is_string()) fail(path, "expected a text, found " + kindOf(json));
    return json.get<std::string>();
}

WireValue JsonFieldReader::value(const Json& json, const std::string& path) const {
    if (json.is_null()) return {};
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_integer()) {
        // 2147483647 stays an integer, while 2147483648 becomes a double. Large unsigned values
        // are caught here, before the signed conversion could wrap them.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
            return json.get<double>();
        const auto number = json.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
        return static_cast<double>(number);
    }
    if (json.is_number()) return json.get<double>();
    if (json.is_array()) {
        WireValue::List elements;
        for (std::size_t i = 0; i < json.size(); ++i)
            elements.push_back(value(json[i], path + "[" + std::to_string(i) + "]"));
        return elements;
    }
    if (json.is_object()) {
        WireValue::TextMap entries;
        for (const auto& [key, entry] : json.items())
            entries.emplace(key, value(entry, childPath(path, key)));
        return entries;
    }
    // Booleans end up here, every other kind having returned above.
    fail(path, "true and false have no wire form; write 1 or 0");
}

Bytes JsonFieldReader::bytes(const Json& json, const std::string& path) const {
    // An empty array gives an empty block, which differs from null; fill() handles null before
    // calling this.
    const std::size_t length = arraySize(json, path);
    Bytes block(length);
    for (std::size_t i = 0; i < length; ++i)
        block[i] = static_cast<std::uint8_t>(integer(json[i], path + "[" + std::to_string(i) + "]", 0, 255));
    return block;
}

std::size_t JsonFieldReader::arraySize(const Json& json, const std::string& path) const {
    if (!json.is_array()) fail(path, "expected an array, found " + kindOf(json));
    return json.size();
}

// The index must be below arraySize() of the same value, as it is not checked here.
const Json& JsonFieldReader::element(const Json& json, std::size_t index) const {
    return json[index];
}

std::vector<std::pair<std::string, const Json*>> JsonFieldReader::entries(const Json& json,
                                                                          const std::string& path) const {
    if (!json.is_object()) fail(path, "expected an object, found " + kindOf(json));
    std::vector<std::pair<std::string, const Json*>> result;
    result.reserve(json.size());
    // The pointers lead into `json`, which must outlive the result.
    for (const auto& [key, value] : json.items()) result.emplace_back(key, &value);
    return result;
}

std::int32_t JsonFieldReader::intKey(const std::string& key, const std::string& path) const {
    std::int32_t number = 0;
    const auto* end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, number);
    // The whole key must be used up: "12a" stops early, "+5" and " 5" do not parse, and
    // "2147483648" is out of range. "-3" is accepted.
    if (key.empty() || error != std::errc() || stop != end) fail(path, "the key is no 32-bit whole number");
    return number;
}

}  // namespace zubrix
