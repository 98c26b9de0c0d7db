/*
 * Pins down the binary wire format of CompatibleDataIO byte by byte, for writing, reading and
 * failing. A value on the wire starts with a two-byte identifier followed by its body, and numbers
 * are stored with the high byte first. Most tests write a WireValue into a buffer or parse bytes
 * given as hex text, and several do both to show that the two directions agree. Client and server
 * sides differ in which identifiers they choose on their own and in how they write lists of
 * records. Bad input has to end in DecodeError and unwritable values in EncodeError.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hex.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/DecodeError.h"
#include "data/compati/EncodeError.h"
#include "data/compati/RecordType.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireReader.h"
#include "data/compati/record/ItemParam.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix {
namespace {

using test::hex;
using IO = CompatibleDataIO;
using Kind = WireValue::Kind;

// An id of -1 names no identifier, so the writer picks the natural one for the value and side.
Bytes written(const WireValue& value, int id = -1, WireSide side = WireSide::Client) {
    Bytes buffer;
    IO::write(buffer, value, id, side);
    return buffer;
}

// The body of this record is three four-byte integers in the order kind, id, num, which makes it
// easy to spell out in hex.
Ref<ItemParam> item(std::int32_t kind, std::int32_t id, std::int32_t num) {
    auto record = std::make_shared<ItemParam>();
    record->kind = kind;
    record->id = id;
    record->num = num;
    return record;
}

// The id is needed for writing alone; reading takes the identifier from the bytes.
struct Literal {
    const char* name;
    WireValue value;
    int id;
    const char* bytes;
};

TEST(CompatibleDataIO, WritesAndReadsTheBuiltInKindsByteForByte) {
    // Integers and lists name their identifier because on the client side they have no natural
    // one. The same 32-bit value can go out in different widths: 1234 as an int is 00 00 04 D2,
    // while the byte -1 is a single FF. List and map counts take two bytes, a byte block's length
    // four.
    const std::vector<Literal> literals = {
        {"null", {}, -1, "00 00"},
        {"text", "abc", -1, "00 06 00 03 61 62 63"},
        {"real", 1.5, -1, "00 0B 3F F8 00 00 00 00 00 00"},
        {"int", 1234, IO::ID_INT, "00 0A 00 00 04 D2"},
        {"byte", -1, IO::ID_Byte, "00 09 FF"},
        {"short", -32768, IO::ID_SHORT, "00 0C 80 00"},
        {"int list", WireValue::List{1, -1}, IO::ID_INT_ARRAY, "00 02 00 02 00 00 00 01 FF FF FF FF"},
        {"short list", WireValue::List{2, -2}, IO::ID_SHORT_ARRAY, "00 03 00 02 00 02 FF FE"},
        {"float list", WireValue::List{0.5}, IO::ID_FLOAT_ARRAY, "00 05 00 01 3F 00 00 00"},
        {"object list", WireValue::List{"a", nullptr}, IO::ID_OBJECT_ARRAY,
         "00 01 00 02 00 06 00 01 61 00 00"},
        {"empty list", WireValue::List{}, IO::ID_OBJECT_ARRAY, "00 01 00 00"},
        {"empty block", Bytes{}, -1, "00 04 00 00 00 00"},
        {"block", Bytes{7, 8}, -1, "00 04 00 00 00 02 07 08"},
        {"int map", WireValue::IntMap{{5, "x"}}, IO::ID_INTHASHMAP, "00 07 00 01 00 00 00 05 00 06 00 01 78"},
        {"text map", WireValue::TextMap{{"k", nullptr}}, IO::ID_HASHMAP, "00 08 00 01 00 01 6B 00 00"},
    };
    for (const auto& literal : literals) {
        SCOPED_TRACE(literal.name);
        EXPECT_EQ(written(literal.value, literal.id), hex(literal.bytes));
        EXPECT_EQ(IO::read(hex(literal.bytes)), literal.value);
    }
}

TEST(CompatibleDataIO, NullIsWrittenAsNullWhateverTheNamedIdentifier) {
    // Without this rule a null would need a body of the named kind, for instance four bytes for an
    // int.
    EXPECT_EQ(written({}, IO::ID_INT), hex("00 00"));
    EXPECT_EQ(written({}, IO::ID_ItemParam), hex("00 00"));
}

TEST(CompatibleDataIO, AValueWithoutIdentifierIsTracedAndNotWritten) {
    std::vector<std::string> lines;
    // The sink captures the local list by reference, so it has to be gone before the test returns;
    // resetServices at the end sees to that.
    setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    // The byte already in the buffer shows that nothing is appended and nothing is removed.
    Bytes buffer = hex("AA");
    IO::write(buffer, 5);
    EXPECT_EQ(buffer, hex("AA"));
    EXPECT_EQ(lines, std::vector<std::string>{"not supported type: 5"});
    resetServices();
}

TEST(CompatibleDataIO, NaturalIdentifiersDependOnTheSide) {
    EXPECT_EQ(IO::getClassID({}), 0);
    EXPECT_EQ(IO::getClassID("a"), 6);
    EXPECT_EQ(IO::getClassID(Bytes{}), 4);
    EXPECT_EQ(IO::getClassID(2.0), 11);
    EXPECT_EQ(IO::getClassID(item(0, 0, 0)), IO::ID_ItemParam);
    // A plain integer could be a byte, a short or an int, so the client has no natural identifier
    // for it and answers -1. The server settles on the int form, and likewise on the object list
    // and the text map.
    EXPECT_EQ(IO::getClassID(3), -1);
    EXPECT_EQ(IO::getClassID(WireValue::List{}), -1);
    EXPECT_EQ(IO::getClassID(3, WireSide::Server), IO::ID_INT);
    EXPECT_EQ(IO::getClassID(WireValue::List{}, WireSide::Server), IO::ID_OBJECT_ARRAY);
    EXPECT_EQ(IO::getClassID(WireValue::TextMap{}, WireSide::Server), IO::ID_HASHMAP);
}

TEST(CompatibleDataIO, TheClientWritesRecordListsAsBareBodiesAndTheServerAsCompleteValues) {
    const WireValue list = WireValue::List{item(1, 2, 3), item(4, 5, 6)};
    const Bytes bodies = hex("00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06");
    // The client's list has its identifier and count, then the 24 bytes of both bodies with no
    // identifier between them.
    Bytes bare = hex("00 01 00 02");
    bare.insert(bare.end(), bodies.begin(), bodies.end());
    EXPECT_EQ(written(list, IO::ID_OBJECT_ARRAY), bare);

    const Bytes tagged = written(list, -1, WireSide::Server);
    EXPECT_EQ(tagged, hex("00 01 00 02 00 16 00000001 00000002 00000003 00 16 00000004 00000005 00000006"));
    // Only the tagged form is read back. In the bare form the reader would take the leading 00 00
    // of the first body for the identifier of a null.
    const auto read = IO::read(tagged);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read.element(1).recordOf<ItemParam>()->num, 6);
}

TEST(CompatibleDataIO, ReadsWhatTheKindsOfTheWireCarry) {
    // Small integers are signed: FF is -1 and 80 00 is -32768.
    EXPECT_EQ(IO::read(hex("00 09 FF")).integer(), -1);
    EXPECT_EQ(IO::read(hex("00 0C 80 00")).integer(), -32768);
    EXPECT_EQ(IO::read(hex("00 05 00 01 3F C0 00 00")).element(0).number(), 1.5);
    // A repeated key keeps the later value.
    EXPECT_EQ(IO::read(hex("00 07 00 02 00000001 00 0A 00000001 00000001 00 0A 00000002")).entry(1).integer(),
              2);
    // This record has no fields, so its identifier alone is a complete value.
    EXPECT_TRUE(IO::read(hex("00 11")).recordAs<VtvServletConstants>());
}

TEST(CompatibleDataIO, AnUnknownIdentifierReadsAsNullAfterItsTwoBytes) {
    setTraceSink([](std::string_view) {});
    // 00 4F is 79, one past the last record, FF FF is negative and 7F FF is the largest positive
    // identifier.
    for (const char* id : {"00 4F", "FF FF", "7F FF"}) {
        SCOPED_TRACE(id);
        Bytes bytes = hex(id);
        const Bytes next = hex("00 06 00 01 7A");
        bytes.insert(bytes.end(), next.begin(), next.end());
        WireReader reader(bytes);
        // The length of an unknown body cannot be known, so just the identifier is consumed and
        // reading goes on right behind it. Here the text "z" follows and must come out intact.
        EXPECT_TRUE(reader.value().isNull());
        EXPECT_EQ(reader.position(), 2U);
        EXPECT_EQ(reader.value().text(), "z");
    }
    resetServices();
}

TEST(CompatibleDataIO, AnEmptyBlockOrEmptyRecordLeavesTheRestReadable) {
    const Bytes bytes = hex("00 04 00000000 00 0D 00 0A 00000007");
    WireReader reader(bytes);
    EXPECT_TRUE(reader.value().bytes().empty());
    // Two bytes of identifier and four of length, with no content. The empty record after it adds
    // only its identifier, which gives 8.
    EXPECT_EQ(reader.position(), 6U);
    EXPECT_EQ(reader.value().record()->typeId(), IO::ID_CommonConstants);
    EXPECT_EQ(reader.position(), 8U);
    EXPECT_EQ(reader.value().integer(), 7);
}

TEST(CompatibleDataIO, EveryPrefixOfAValueFailsToDecode) {
    // The server side is needed here: on the client a list without a named identifier would be
    // traced and not written at all.
    const Bytes whole = written(
        WireValue::List{WireValue::IntMap{{1, "ab"}}, Bytes{1, 2}, 2.5, item(1, 2, 3)}, -1, WireSide::Server);
    // Makes sure that the complete value is readable, since otherwise the failures below would
    // prove nothing about cutting it short.
    ASSERT_NO_THROW(IO::read(whole));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(IO::read(ByteView(whole).first(length)), DecodeError);
    }
}

struct BadInput {
    const char* name;
    const char* bytes;
};

TEST(CompatibleDataIO, MalformedInputIsADecodeError) {
    // List and map counts are signed, so 80 00 is negative, while a text length is unsigned and FF
    // FF asks for 65535 bytes. Counts and lengths larger than the remaining data must be refused
    // as well, as with a block that claims 2147483647 bytes and has one.
    const std::vector<BadInput> inputs = {
        {"negative list count", "00 01 80 00"},
        {"list count beyond the data", "00 01 7F FF 00 00"},
        {"int list count beyond the data", "00 02 00 03 00000001 00000002"},
        {"negative map count", "00 08 FF FF"},
        {"huge byte block", "00 04 7F FF FF FF 00"},
        {"negative byte block", "00 04 FF FF FF FE"},
        {"text beyond the data", "00 06 FF FF 61"},
        {"record cut short", "00 16 00000001 00000002"},
        {"lone byte", "00"},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        EXPECT_THROW(IO::read(hex(input.bytes)), DecodeError);
    }
}

TEST(CompatibleDataIO, NestingIsLimited) {
    const auto nested = [](int depth) {
        Bytes bytes;
        // Wraps a null in depth - 1 lists of one element each. The null counts as a level too, so
        // the value is exactly depth levels deep.
        for (int i = 1; i < depth; ++i) {
            const Bytes level = hex("00 01 00 01");
            bytes.insert(bytes.end(), level.begin(), level.end());
        }
        bytes.push_back(0);
        bytes.push_back(0);
        return bytes;
    };
    EXPECT_NO_THROW(IO::read(nested(WireReader::MAX_DEPTH)));
    EXPECT_THROW(IO::read(nested(WireReader::MAX_DEPTH + 1)), DecodeError);
    // The limit has to stop the reader early; recursion as deep as the input asks could exhaust
    // the call stack.
    EXPECT_THROW(IO::read(nested(100000)), DecodeError);
}

TEST(CompatibleDataIO, ValuesWithoutAWellFormedWireFormRaiseAndLeaveTheBufferAlone) {
    // Several faults lie inside a list or map and show up after its header or first elements could
    // be written, such as the integer after "a". A bare record list also needs one common type,
    // because its bodies carry no identifiers to tell them apart.
    const std::vector<std::pair<const char*, std::pair<WireValue, int>>> values = {
        {"count above 32767", {WireValue::List(32768), IO::ID_OBJECT_ARRAY}},
        {"int list above 32767", {WireValue::List(32768, 1), IO::ID_INT_ARRAY}},
        {"text above 65535 bytes", {std::string(65536, 'a'), -1}},
        {"list element without identifier", {WireValue::List{"a", 1}, IO::ID_OBJECT_ARRAY}},
        {"map value without identifier", {WireValue::IntMap{{1, WireValue::List{}}}, IO::ID_INTHASHMAP}},
        {"record list holding a text", {WireValue::List{item(0, 0, 0), "a"}, IO::ID_OBJECT_ARRAY}},
        {"record list of two types",
         {WireValue::List{item(0, 0, 0), std::make_shared<VtvServletConstants>()}, IO::ID_OBJECT_ARRAY}},
        {"text under an integer identifier", {"a", IO::ID_INT}},
        {"record under another record's identifier", {item(0, 0, 0), IO::ID_UserData}},
        {"identifier beyond the records", {"a", 79}},
    };
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        Bytes buffer = hex("AA");
        EXPECT_THROW(IO::write(buffer, value.first, value.second), EncodeError);
        // A failed write must not leave half a value behind, so the buffer still holds just its
        // first byte.
        EXPECT_EQ(buffer, hex("AA"));
    }
    // The largest sizes that fit: a count is a signed 16-bit number, a text length an unsigned
    // one.
    EXPECT_NO_THROW(written(WireValue::List(32767), IO::ID_OBJECT_ARRAY));
    EXPECT_NO_THROW(written(std::string(65535, 'a')));
}

TEST(CompatibleDataIO, CheckedAccessorsRaiseAMismatch) {
    const WireValue list = WireValue::List{1};
    EXPECT_THROW(list.text(), ResponseMismatchError);
    EXPECT_THROW(list.entry(1), ResponseMismatchError);
    EXPECT_THROW(WireValue("a").recordOf<ItemParam>(), ResponseMismatchError);
    // An index past the end reads as null, while asking for the wrong kind raises. A missing map
    // key below is treated like the index.
    EXPECT_TRUE(list.element(1).isNull());
    EXPECT_EQ(WireValue(WireValue::List{item(1, 2, 3)}).recordsOf<ItemParam>().at(0)->num, 3);
    // A null among the records is a mismatch too, so callers can use the elements without checking
    // them.
    EXPECT_THROW(WireValue(WireValue::List{item(1, 2, 3), nullptr}).recordsOf<ItemParam>(),
                 ResponseMismatchError);
    EXPECT_TRUE(WireValue(WireValue::TextMap{}).entry("missing").isNull());
    EXPECT_EQ(IO::countKeys(WireValue::IntMap{{1, 2}, {3, 4}}), 2U);
}

TEST(CompatibleDataIO, EveryRecordIdentifierHasItsRecord) {
    // Walks the whole range of record identifiers, which therefore must have no gaps. A new record
    // at the end needs this bound moved along with it.
    for (int id = IO::ID_CommonConstants; id <= IO::ID_GooglePlayPurchaseDataC2S; ++id) {
        SCOPED_TRACE(id);
        const auto* type = findRecordType(static_cast<std::int16_t>(id));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->id, id);
        // The created object must report the identifier it was looked up by, or it would be
        // written under another one than it was read with.
        EXPECT_EQ(type->create()->typeId(), id);
    }
    // Built-in kinds are not records, so their identifiers find no type, and neither does the one
    // after the last.
    EXPECT_EQ(findRecordType(IO::ID_SHORT), nullptr);
    EXPECT_EQ(findRecordType(IO::ID_GooglePlayPurchaseDataC2S + 1), nullptr);
}

}  // namespace
}  // namespace zubrix
