#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"
#include "platform/core/Json.h"

namespace zubrix {

// Hashes that validate cached files, and small helpers over plain data. The file hashes are part of the
// setting file's format and must not change by a bit.
class ObjectUtil {
public:
    // Files up to 51200 bytes are folded whole, as big-endian words padded with zeros; larger ones are
    // sampled.
    static std::int32_t hashValueExt(ByteView bytes);
    // 31 × h + word over `samples` − 1 evenly spaced words, then the last four bytes one by one.
    static std::int32_t samplingHash(ByteView bytes, int samples);
    // 31 × h + unit over a text's UTF-16 units.
    static std::int32_t hashCode(std::string_view text);
    // -128..255 as 0..255.
    static int toUnsignedByte(int number);

    // Every value of an object or array as text, each followed by one blank.
    static std::string concatString(const Json& object);
    // Whether the object or array has at least one entry.
    static bool isDynamic(const Json& object);
    // Traces the value and, one tab deeper each level, every entry below it.
    static void dumpObject(const Json& object, const std::string& tab = "");
    // {"key":"value",...} with every value as text and nothing escaped; for traces only.
    static std::string toJson(const Json& object);
};

}  // namespace zubrix
