/*
 * Fills records with non-default values, writes each as one side of the wire, reads the bytes back
 * as the other side, and writes the result again as the first side. Filler is passed to a record's
 * fields() as a visitor: it picks a value by the type of the field and goes back through filled()
 * for inner records, one level deeper. The comparison is made on bytes, so no record needs an
 * equality operator. The last test pins down where the two sides' forms differ, by comparing
 * sizes.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Packet.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireTraits.h"
#include "data/compati/WireWriter.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/ChargeCampaignResult.h"
#include "data/compati/record/CraneItemEffectBomb.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/GooglePlayPurchaseDataC2S.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/UserData.h"

namespace zubrix {
namespace {

// Ends the recursion. The root is filled at depth 0 and its inner records at 1, 2 and 3; at 3 the
// depth check fails, so record references and record lists there keep their defaults. Without a
// limit, a record type that can contain itself would be filled forever.
constexpr int FILLED_DEPTH = 3;

// Gives every field of a record a value other than its default: lists of two, maps of one entry, and inner
// records filled in turn, down to FILLED_DEPTH.
class Filler {
public:
    explicit Filler(int depth) : depth(depth) {}

    // The field's name is ignored. T is deduced here as a reference type, and the call to fill()
    // deduces the plain type again, which the is_same tests there depend on.
    template <class T> void operator()(std::string_view, T&& field) { fill(field); }

    template <class R> static Ref<R> filled(int depth) {
        auto record = std::make_shared<R>();
        Filler filler(depth);
        record->fields(filler);
        return record;
    }

private:
    template <class T> void fill(T& field) {
        if constexpr (std::is_same_v<T, bool>) {
            field = true;
        } else if constexpr (std::is_integral_v<T>) {
            // Negative, so that the high bytes count too: in 16 bits it is FF F9, and a reader
            // that drops the sign or the width yields another number.
            field = -7;
        } else if constexpr (std::is_same_v<T, double>) {
            // Exact in a double but not in a float, which lacks the digits for the half at this
            // size, so a pass through a narrower type would change it.
            field = 1e10 + 0.5;
        } else if constexpr (std::is_same_v<T, Float32>) {
            field.value = 1.25;
        } else if constexpr (std::is_same_v<T, std::string>) {
            field = "テキスト";
        } else if constexpr (std::is_same_v<T, WireValue>) {
            // A value that both sides can write without a named identifier.
            field = 2.5;
        } else if constexpr (wire::IsRequired<T>::value) {
            // Unwraps the field and chooses again by the inner type, at the same depth.
            fill(field.value());
        } else if constexpr (wire::IsRecordRef<T>::value) {
            if (depth < FILLED_DEPTH) field = filled<typename T::element_type>(depth + 1);
        } else if constexpr (wire::IsRecordList<T>::value) {
            using R = typename wire::ListElement<T>::type;
            if (depth < FILLED_DEPTH) field = std::vector{filled<R>(depth + 1), filled<R>(depth + 1)};
        } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::int32_t>>>) {
            field = std::vector<std::int32_t>{1, -1};
        } else if constexpr (std::is_same_v<T, std::optional<Bytes>>) {
            field = Bytes{0, 255};
        } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>) {
            // The empty string puts a zero length inside a list that is not empty.
            field = std::vector<std::string>{"a", ""};
        } else if constexpr (wire::IsMap<T>::value) {
            // Number keys stay 0. A map of records at the depth limit still gets its entry, but
            // with the default value.
            typename T::key_type key{};
            if constexpr (std::is_same_v<typename T::key_type, std::string>) key = "k";
            typename T::mapped_type entry{};
            fill(entry);
            field.emplace(key, entry);
        }
    }

    int depth;
};

Bytes written(const WireValue& value, WireSide side) {
    Bytes bytes;
    CompatibleDataIO::write(bytes, value, -1, side);
    return bytes;
}

template <class R> void expectBothSidesAgree() {
    SCOPED_TRACE(R::TYPE_ID);
    const WireValue record = Filler::filled<R>(0);
    for (const auto side : {WireSide::Client, WireSide::Server}) {
        const auto other = side == WireSide::Client ? WireSide::Server : WireSide::Client;
        const Bytes bytes = written(record, side);
        // A reader is used directly, so that bytes left over after the value can be counted.
        WireReader reader(bytes, other);
        const auto read = reader.value();
        EXPECT_EQ(reader.remaining(), 0U);
        // A failed ASSERT leaves this helper only: the second side is skipped for this record
        // type, but the test goes on to the next type.
        ASSERT_EQ(read.record()->typeId(), R::TYPE_ID);
        // Written as the first side again, not as the reader's side, because the two forms may
        // differ.
        EXPECT_EQ(written(read, side), bytes);
    }
}

TEST(MirroredForm, EachSideReadsWhatTheOtherWrites) {
    // Between them they hold every field type, and the setting root reaches every definition.
    expectBothSidesAgree<GameDef>();
    expectBothSidesAgree<UserData>();
    expectBothSidesAgree<CranePlayStartInfo>();
    expectBothSidesAgree<ServiceInfo>();
    expectBothSidesAgree<MissionGroupProgress4Client>();
    expectBothSidesAgree<ChargeCampaignResult>();
    expectBothSidesAgree<CraneItemEffectBomb>();
    expectBothSidesAgree<CraneObjMoveDataC2S>();
    expectBothSidesAgree<GooglePlayPurchaseDataC2S>();
    expectBothSidesAgree<FirstLoginInfo>();
    expectBothSidesAgree<Packet>();
}

TEST(MirroredForm, OnlyRecordListsDifferBetweenTheSides) {
    const WireValue upload = Filler::filled<CraneObjMoveDataC2S>(0);
    const Bytes client = written(upload, WireSide::Client);
    // The upload's own tag is in both forms and cancels out; the six inner tags of two bytes make
    // the 12 bytes of difference.
    const Bytes server = written(upload, WireSide::Server);
    // Two snapshots of two poses each: the server tags all six records, the client none.
    EXPECT_EQ(server.size(), client.size() + std::size_t{6} * 2);
    // A play result holds a list of numbers but no list of records, so both sides write the same
    // bytes.
    const WireValue result = Filler::filled<CranePlayResultData>(0);
    EXPECT_EQ(written(result, WireSide::Client), written(result, WireSide::Server));
}

}  // namespace
}  // namespace zubrix
