/*
 * Pins down the wire form of single records with hand-written bytes, and what decoding does with
 * nulls, wrong kinds, surplus bytes and missing ones. The helpers encode and decode as the client
 * unless a side is given, so a test names the server where it plays the other end. Two builders
 * assemble larger inputs: a user whose profile can be exchanged, and a setting file with nothing
 * in it. One test runs through the whole range of record identifiers with freshly created records,
 * which covers the default forms.
 */
#include <gtest/gtest.h>

#include "Hex.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/DecodeError.h"
#include "data/compati/EncodeError.h"
#include "data/compati/RecordType.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/WireReader.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/GooglePlayPurchaseDataC2S.h"
#include "data/compati/record/UserData.h"

namespace zubrix {
namespace {

using test::hex;

Bytes encoded(const WireValue& value, WireSide side = WireSide::Client) {
    Bytes buffer;
    CompatibleDataIO::write(buffer, value, -1, side);
    return buffer;
}

// Decodes as the given side, which must be the reader's and not the writer's.
template <class R> Ref<R> decoded(const Bytes& bytes, WireSide side = WireSide::Client) {
    return CompatibleDataIO::read(bytes, side).recordOf<R>();
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(Records, APlayResultSendsNullWhenNothingReachedTheGoal) {
    auto result = std::make_shared<CranePlayResultData>();
    result->playId = 7;
    result->modelIds = std::vector<std::int32_t>{3, 5};
    // The tag 00 23, playId 7 in four bytes, then the list: 00 02 for its kind, 00 02 for its
    // count, and 3 and 5 in four bytes each. Once reset, the whole list shrinks to the null mark
    // 00 00.
    EXPECT_EQ(encoded(result), hex("00 23 00 00 00 07 00 02 00 02 00 00 00 03 00 00 00 05"));
    result->modelIds.reset();
    EXPECT_EQ(encoded(result), hex("00 23 00 00 00 07 00 00"));
}

TEST(Records, AnUploadIsWrittenWithBareBodiesAndTheServerReadsItBack) {
    auto pose = std::make_shared<CraneObjPosDataSimple>();
    pose->mid = 3;
    pose->x = 100;
    pose->y = 200;
    auto snapshot = std::make_shared<CraneObjPosDataC2S>();
    snapshot->posDatas = std::vector{pose};
    snapshot->sequence = 5;
    snapshot->playNum = 1;
    auto upload = std::make_shared<CraneObjMoveDataC2S>();
    upload->posDatas = std::vector{snapshot};

    // After the upload's tag 00 4C, each list is 00 01 and a count of 00 01, and its element
    // follows without a tag. The pose starts with mid in one byte, then x and y as floats: 42 C8
    // 00 00 is 100 and 43 48 00 00 is 200. The snapshot ends with sequence 5 in two bytes and
    // playNum 1 in four.
    const Bytes bytes = encoded(upload);
    EXPECT_EQ(bytes,
              hex("00 4C 00 01 00 01 00 01 00 01 03 42 C8 00 00 43 48 00 00 00 00 00 00 00 00 00 00 00 00 "
                  "00 05 00 00 00 01"));
    const auto read = decoded<CraneObjMoveDataC2S>(bytes, WireSide::Server);
    const auto& readPose = *(*(*read->posDatas)[0]->posDatas)[0];
    EXPECT_EQ(readPose.mid, 3);
    EXPECT_EQ(readPose.y, 200);
    EXPECT_EQ((*read->posDatas)[0]->sequence, 5);

    auto withNull = std::make_shared<CraneObjMoveDataC2S>();
    // A bare body has no tag in front of it that could say null, so a null element cannot be
    // written by the client and raises.
    withNull->posDatas = std::vector<Ref<CraneObjPosDataC2S>>{nullptr};
    EXPECT_THROW(encoded(withNull), EncodeError);
}

TEST(Records, AStorePurchaseAndANewAccountCarryTheirInnerRecords) {
    auto purchase = std::make_shared<GooglePlayPurchaseData>();
    purchase->receipt = "r";
    purchase->priceAmountMicros = 1.5;
    purchase->priceCurrencyCode = "JPY";
    auto payload = std::make_shared<GooglePlayPurchaseDataC2S>();
    payload->datas = std::vector{purchase};
    EXPECT_EQ(encoded(payload), hex("00 4E 00 01 00 01 00 01 72 3F F8 00 00 00 00 00 00 00 03 4A 50 59"));

    auto account = std::make_shared<FirstLoginInfo>();
    account->prof = std::make_shared<UserProfData>();
    account->prof->nickname = "ab";
    account->prof->country_id = 1;
    account->locale = "ja";
    // A single inner record keeps its tag even when the client writes it: the profile starts with
    // 00 1F, unlike the elements of a list.
    EXPECT_EQ(encoded(account), hex("00 21 00 1F 00 02 61 62 00 01 00 02 6A 61"));
}

// A UserData body as the server sends it, with the profile given as `prof`.
Bytes userData(const Bytes& prof) {
    // The profile must bring its own tag, since a test puts a record of another kind in its place.
    // The record after it is the money, tagged 00 20, with 100 coins (hex 64) and 5 free ones.
    return joined(
        {hex("00 19 00000001 00000002 00000003 0000 00 00 0000000000000000 00000000 0000 FF 00000001"), prof,
         hex("00 20 00000064 00000005 00000009 0000 00000001")});
}

TEST(Records, AnAlwaysSentFieldThatArrivesNullRaisesAMismatchWhenUsed) {
    const auto user = decoded<UserData>(userData(hex("00 1F 0002 6162 00 01")));
    EXPECT_EQ(user->prof->nickname, "ab");
    EXPECT_EQ(user->moneyData->coin, 100);
    // Compared as an unsigned byte: FF is 255 here but -1 as a signed one.
    EXPECT_EQ(static_cast<std::uint8_t>(user->bitPushEnable), 255);
    EXPECT_TRUE(user->craneItemMap.empty());

    // A tagged field holding another kind reads as null, and the rest of the record still decodes.
    const auto broken = decoded<UserData>(userData(hex("00 0A 00000007")));
    // Decoding itself does not raise. has() asks without risk of an exception, and the mismatch is
    // raised by the first access through the field.
    EXPECT_FALSE(broken->prof.has());
    EXPECT_THROW((void)broken->prof->nickname, ResponseMismatchError);
    EXPECT_EQ(broken->moneyData->free_coin, 5);
    EXPECT_EQ(broken->bitFlag, 1);
}

TEST(Records, APlayStateWrittenByTheServerIsReadByTheClient) {
    auto prize = std::make_shared<ServicePrize>();
    prize->id = 9;
    prize->name = "bear";
    auto info = std::make_shared<CranePlayStartInfo>();
    info->state = 4;
    // The same object stands in the list twice and is written out twice, as two full bodies.
    info->prizes = std::optional(std::vector{prize, prize});
    info->gotPrizeStates = std::optional(Bytes{0, 3});
    info->obstaclePrizeMap = {{7, std::make_shared<ItemParam>()}};
    info->usedItemEffectByCredit = std::optional(std::vector<std::int32_t>{});
    info->sequenceObjMove = 42;

    const Bytes bytes = encoded(info, WireSide::Server);
    const auto read = decoded<CranePlayStartInfo>(bytes);
    ASSERT_EQ(read->prizes->size(), 2U);
    EXPECT_EQ((*read->prizes)[1]->name, "bear");
    EXPECT_EQ(*read->gotPrizeStates, (Bytes{0, 3}));
    EXPECT_EQ(read->gotPrizeState(1), 3);
    // Two states were sent, so index 2 lies past the end and gives 0 instead of raising.
    EXPECT_EQ(read->gotPrizeState(2), 0);
    EXPECT_TRUE(read->obstaclePrizeMap.at(7));
    EXPECT_EQ(read->sequenceObjMove, 42);
    EXPECT_EQ(encoded(read, WireSide::Server), bytes);

    // Empties the optional inside the required field, so the server writes null there. The client
    // still decodes the record and raises when the list is used.
    info->prizes.value().reset();
    const auto withoutPrizes = decoded<CranePlayStartInfo>(encoded(info, WireSide::Server));
    EXPECT_THROW((void)withoutPrizes->prizes->size(), ResponseMismatchError);
    withoutPrizes->gotPrizeStates.value().reset();
    // A missing list raises even for index 0, whereas an index past the end of a list that did
    // arrive gives 0.
    EXPECT_THROW(withoutPrizes->gotPrizeState(0), ResponseMismatchError);
}

TEST(Records, EveryRecordReadsWhatTheOtherSideWrites) {
    // The lookup's result is used unchecked, so every number between these two identifiers must
    // belong to a record type.
    for (int id = CompatibleDataIO::ID_CommonConstants; id <= CompatibleDataIO::ID_GooglePlayPurchaseDataC2S;
         ++id) {
        SCOPED_TRACE(id);
        const WireValue record = findRecordType(static_cast<std::int16_t>(id))->create();
        for (const auto side : {WireSide::Client, WireSide::Server}) {
            const auto other = side == WireSide::Client ? WireSide::Server : WireSide::Client;
            const Bytes bytes = encoded(record, side);
            WireReader reader(bytes, other);
            const auto read = reader.value();
            EXPECT_EQ(reader.remaining(), 0U);
            EXPECT_EQ(encoded(read, side), bytes);
        }
    }
}

// A setting file with an empty dictionary and eighteen empty tables.
Bytes emptySetting() {
    // Tag 00 14 and version 3 open the root; the dictionary, tagged 00 15, runs up to the
    // four-byte zero. Each table after it is a two-byte count of zero.
    Bytes bytes = hex("00 14 00000003 00 15 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 00000000");
    for (int map = 0; map < 18; ++map) bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

TEST(Records, ASettingFileDecodesToItsRoot) {
    const auto root = decoded<GameDef>(emptySetting());
    EXPECT_EQ(root->version, 3);
    ASSERT_TRUE(root->dict);
    EXPECT_TRUE(root->dict->uitext.empty());
    EXPECT_FALSE(root->dict->guide);
    EXPECT_TRUE(root->craneGameMap.empty());

    // Bytes after the root record are ignored.
    Bytes trailing = emptySetting();
    trailing.insert(trailing.end(), {0xDE, 0xAD});
    EXPECT_EQ(decoded<GameDef>(trailing)->version, 3);

    // Leaves half of the last table's count, which must raise instead of passing for an empty
    // table.
    Bytes cut = emptySetting();
    cut.pop_back();
    EXPECT_THROW(CompatibleDataIO::read(cut), DecodeError);
}

TEST(Records, ATableKeepsTheLaterOfTwoEntriesWithOneKey) {
    // DictDef: uitext with "a" twice, then four empty maps, five null lists and the hint count.
    const Bytes dict =
        hex("00 15 0002 0001 61 0006 0001 78 0001 61 0006 0001 79 0000 0000 0000 0000"
            "0000 0000 0000 0000 0000 00000000");
    // Keys are written bare, as 0001 61, but values carry the text tag 0006. The first entry is
    // "x" (78), the second "y" (79), and the second replaces the first.
    EXPECT_EQ(decoded<DictDef>(dict)->uitext.at("a"), "y");
}

}  // namespace
}  // namespace zubrix
