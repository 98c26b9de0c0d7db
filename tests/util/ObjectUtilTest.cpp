/*
 * Pins the hashing and plain-data helpers to exact values. Input of 51200 bytes must not be hashed
 * by sampling, while input of 51201 bytes must be.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "util/ObjectUtil.h"

namespace zubrix {
namespace {

TEST(ObjectUtil, HashesSmallFilesWhole) {
    EXPECT_EQ(ObjectUtil::hashValueExt(toBytes("")), 0);
    // Bytes form big-endian words, and a short last word is filled with zeros: "abc" is
    // 0x61626300, and "abcde" is 31 * 0x61626364 + 0x65000000, cut to 32 bits.
    EXPECT_EQ(ObjectUtil::hashValueExt(toBytes("abc")), 1633837824);
    EXPECT_EQ(ObjectUtil::hashValueExt(toBytes("abcd")), 1633837924);
    EXPECT_EQ(ObjectUtil::hashValueExt(toBytes("abcde")), 803866908);
}

// The sampled words of a large file are exactly those at multiples of the step, then its last four bytes.
TEST(ObjectUtil, SamplesLargeFiles) {
    Bytes bytes(51201);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    std::uint32_t expected = 0;
    // 51201 / 4000 rounds down to the step 12, and 47976 is 12 * 3998, so 3999 words are sampled.
    for (std::size_t at = 0; at <= 47976; at += 12)
        expected = 31 * expected + (std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                                    std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3]);
    for (std::size_t at = bytes.size() - 4; at < bytes.size(); ++at) expected = 31 * expected + bytes[at];
    EXPECT_EQ(ObjectUtil::hashValueExt(bytes), static_cast<std::int32_t>(expected));

    Bytes whole(51200, 1);
    EXPECT_NE(ObjectUtil::hashValueExt(whole), ObjectUtil::samplingHash(whole, 4000));
    // Input shorter than a word goes byte by byte: 97 * 31 + 98 = 3105.
    EXPECT_EQ(ObjectUtil::samplingHash(toBytes("ab"), 4000), 'a' * 31 + 'b');
}

TEST(ObjectUtil, HelpsOverPlainData) {
    EXPECT_EQ(ObjectUtil::hashCode("ab"), 'a' * 31 + 'b');
    EXPECT_EQ(ObjectUtil::toUnsignedByte(-1), 255);
    const auto object = Json::parse(R"({"a": "x", "b": 2})");
    EXPECT_EQ(ObjectUtil::concatString(object), "x 2 ");
    // The number 2 comes out as the string "2".
    EXPECT_EQ(ObjectUtil::toJson(object), R"({"a":"x","b":"2"})");
    EXPECT_TRUE(ObjectUtil::isDynamic(object));
    EXPECT_FALSE(ObjectUtil::isDynamic(Json::object()));
}

}  // namespace
}  // namespace zubrix
