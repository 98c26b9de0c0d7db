/*
 * Folds bytes or UTF-16 units into 32-bit hashes and renders JSON values as flat text for traces.
 * The hashes share one step, multiply by 31 and add, done on unsigned values so that overflow
 * wraps modulo 2^32; the sign appears only in the final cast. hashValueExt passes inputs above its
 * limit on to samplingHash.
 */
#include "util/ObjectUtil.h"

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"
#include "platform/core/Utf.h"

namespace zubrix {
namespace {

constexpr std::size_t WHOLE_HASH_LIMIT = 51200;
constexpr int HASH_SAMPLES = 4000;
constexpr std::uint32_t FACTOR = 31;
constexpr std::size_t WORD = 4;

std::uint32_t wordAt(ByteView bytes, std::size_t at) {
    std::uint32_t word = 0;
    // Bytes past the end read as zero: a tail of 41 42 (hex) becomes 41420000.
    for (std::size_t i = 0; i < WORD; ++i) word = word << 8 | (at + i < bytes.size() ? bytes[at + i] : 0);
    return word;
}

std::string textOf(const Json& value) {
    // A string gives its bare characters, without the quotes that dump() adds; a nested object or
    // array stays whole as JSON.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::int32_t ObjectUtil::hashValueExt(ByteView bytes) {
    if (bytes.size() > WHOLE_HASH_LIMIT) return samplingHash(bytes, HASH_SAMPLES);
    std::uint32_t hash = 0;
    for (std::size_t at = 0; at < bytes.size(); at += WORD) hash = FACTOR * hash + wordAt(bytes, at);
    return static_cast<std::int32_t>(hash);
}

std::int32_t ObjectUtil::samplingHash(ByteView bytes, int samples) {
    std::uint32_t hash = 0;
    if (bytes.size() < WORD) {
        for (const std::uint8_t byte : bytes) hash = FACTOR * hash + byte;
        return static_cast<std::int32_t>(hash);
    }
    std::size_t count = static_cast<std::size_t>(std::max(samples, 0));
    if (count * WORD > bytes.size()) count = bytes.size() / WORD;
    // At least two, since count - 1 divides below; with two, only the first word and the last four
    // bytes are hashed.
    if (count < 2) count = 2;
    // Rounded down to whole words: 60000 bytes and 4000 samples give 60000 / 3999 = 15, so the
    // words start 12 bytes apart.
    const std::size_t step = bytes.size() / (count - 1) / WORD * WORD;
    for (std::size_t k = 0; k + 1 < count; ++k) hash = FACTOR * hash + wordAt(bytes, k * step);
    for (std::size_t at = bytes.size() - WORD; at < bytes.size(); ++at) hash = FACTOR * hash + bytes[at];
    return static_cast<std::int32_t>(hash);
}

std::int32_t ObjectUtil::hashCode(std::string_view text) {
    std::uint32_t hash = 0;
    for (const char16_t unit : toUtf16(text)) hash = FACTOR * hash + unit;
    return static_cast<std::int32_t>(hash);
}

int ObjectUtil::toUnsignedByte(int number) {
    constexpr int BYTE_VALUES = 256;
    // Only negative input moves: -1 becomes 255, and 200 stays 200.
    return number < 0 ? number + BYTE_VALUES : number;
}

std::string ObjectUtil::concatString(const Json& object) {
    std::string text;
    if (object.is_object() || object.is_array())
        for (const auto& value : object) text += textOf(value) + " ";
    return text;
}

bool ObjectUtil::isDynamic(const Json& object) {
    return (object.is_object() || object.is_array()) && !object.empty();
}

void ObjectUtil::dumpObject(const Json& object, const std::string& tab) {
    trace(tab + "dump:" + std::string(object.type_name()));
    if (!object.is_object()) return;
    int index = 0;
    for (const auto& [key, value] : object.items()) {
        // Numbering restarts at 0 in each nested object, since index belongs to the call.
        trace(tab + std::to_string(index++) + ":" + key + " " + textOf(value));
        if (isDynamic(value)) dumpObject(value, tab + "\t");
    }
}

std::string ObjectUtil::toJson(const Json& object) {
    std::string text = "{";
    if (object.is_object()) {
        bool first = true;
        for (const auto& [key, value] : object.items()) {
            if (!std::exchange(first, false)) text += ",";
            text += "\"" + key + "\":\"" + textOf(value) + "\"";
        }
    }
    return text + "}";
}

}  // namespace zubrix
