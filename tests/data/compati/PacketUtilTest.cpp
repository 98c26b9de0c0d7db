/*
 * Checks the packets that PacketUtil builds from a type number and optional integers or objects,
 * first as exact bytes and then by their fields. The helper numbers a packet and encodes it in the
 * default form; the last test reads such bytes back as the server. Payloads of a wrong shape are
 * refused when the packet is built, while an object that has no wire identifier is refused when it
 * is written.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "Hex.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/EncodeError.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"

namespace zubrix {
namespace {

using test::hex;

// Sets the sequence on the caller's packet itself, not on a copy.
Bytes encoded(const Ref<Packet>& packet, std::int16_t sequence) {
    packet->sequence = sequence;
    Bytes buffer;
    CompatibleDataIO::write(buffer, packet);
    return buffer;
}

TEST(PacketUtil, BuildsRequestsByteForByte) {
    // The packet's tag 00 0F comes first, then the type in four bytes; the sequence closes it in
    // two, 181 being 00 B5. Below, 1234 travels as a list of one: 00 02 for the list, 00 01 for
    // its count, 00 00 04 D2. The text "ab" is 00 06, length 00 02, 61 62.
    EXPECT_EQ(encoded(PacketUtil::create(VtvServletConstants::GENERAL_PLAY_CRANE_DOWN), 181),
              hex("00 0F 00 00 00 11 00 00 00 00 00 00 00 00 00 00 00 B5"));
    EXPECT_EQ(encoded(PacketUtil::createWithInt(VtvServletConstants::GENERAL_PRE_PLAY_END, 1234), 182),
              hex("00 0F 00 00 00 0D 00 00 00 00 00 02 00 01 00 00 04 D2 00 00 00 00 00 B6"));
    EXPECT_EQ(encoded(PacketUtil::createWithObject(VtvServletConstants::PACKET_PUSH_TOKEN, "ab"), 183),
              hex("00 0F 00 00 00 17 00 00 00 00 00 00 00 06 00 02 61 62 00 00 00 B7"));
}

TEST(PacketUtil, TypeNumbersOfOtherTagsCarryTheTagInTheirTopByte) {
    // Tag 6 in the top byte and number 10 in the rest: 6 * 2^24 + 10.
    EXPECT_EQ(VtvServletConstants::DEBUG_GET_ADMIN_BIT_FLAG, 0x0600000A);
    EXPECT_EQ(VtvServletConstants::DEBUG_CHANGE_MONEY, 0x0600000E);
    EXPECT_EQ(VtvServletConstants::DEBUG_CHANGE_MISSION, 0x06000014);
    EXPECT_EQ(VtvServletConstants::PACKET_ENTER_GARAGE, 0x0100000A);
    EXPECT_EQ(VtvServletConstants::PACKET_USE_STAMINA, 0x0300000A);
}

TEST(PacketUtil, TakesIntegersAndObjectsAsTheirShapesSay) {
    const auto integers = PacketUtil::createWithInt(15, WireValue::List{7, 1, 0});
    EXPECT_EQ(integers->payloadInt, (std::vector<std::int32_t>{7, 1, 0}));
    EXPECT_THROW(PacketUtil::createWithInt(15, "7"), std::invalid_argument);
    EXPECT_THROW(PacketUtil::createWithInt(15, WireValue::List{"7"}), std::invalid_argument);

    // A list is spread over the object fields in order, and the fields beyond its end stay null.
    const auto one = PacketUtil::createWithObject(23, WireValue::List{"t"});
    EXPECT_EQ(one->payloadObj0, WireValue("t"));
    EXPECT_TRUE(one->payloadObj1.isNull());
    const auto three = PacketUtil::createWithObject(23, WireValue::List{"a", 2.0, "c"});
    EXPECT_EQ(three->payloadObj1, WireValue(2.0));
}

TEST(PacketUtil, AnObjectWithoutIdentifierRaisesInsteadOfCorruptingTheRequest) {
    Bytes buffer;
    EXPECT_THROW(CompatibleDataIO::write(buffer, PacketUtil::createWithObject(23, 5)), EncodeError);
    // The tag and type of a packet precede its payload, yet the failed write leaves none of them
    // in the buffer.
    EXPECT_TRUE(buffer.empty());
}

TEST(PacketUtil, TheServerReadsTheRequestBack) {
    const auto sent = PacketUtil::createWithIntAndObject(12, WireValue::List{3, 4}, "x");
    const auto bytes = encoded(sent, 200);
    const auto read = CompatibleDataIO::read(bytes, WireSide::Server).recordOf<Packet>();
    EXPECT_EQ(read->type, 12);
    EXPECT_EQ(read->payloadInt, sent->payloadInt);
    EXPECT_EQ(read->payloadObj0, WireValue("x"));
    EXPECT_EQ(read->sequence, 200);
}

}  // namespace
}  // namespace zubrix
