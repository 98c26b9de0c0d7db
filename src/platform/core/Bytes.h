/*
 * Converts between text and raw bytes: toBytes() copies, while asText() returns a view that lasts
 * only as long as the bytes behind it.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zubrix {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes toBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string_view asText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace zubrix
