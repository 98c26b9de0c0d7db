/*
 * Checks the locally kept state: its flag bits, the receipts queued per user, and the binary form
 * it is saved in. changed() fills a state that differs from a fresh one, and the tests reset it,
 * write and read it back, or cut its form short. Forms of earlier versions are spelled out in hex
 * to show which flags they gain on reading. The form is bound to an owner number, and reading it
 * needs the same number.
 */
#include <gtest/gtest.h>

#include "compati/Hex.h"
#include "data/LocalData.h"
#include "data/compati/CommonConstants.h"
#include "data/compati/EncodeError.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

using test::hex;

constexpr std::uint32_t OWNER = 0x12345678;

LocalData changed() {
    LocalData data;
    data.setFlag(LocalData::TUTORIAL_MODE, false);
    data.setFlag(LocalData::SHOWN_PUSH_OPTION, true);
    data.shownTutorialByRestPlayNum(3);
    // Two receipts for one user show that their order is kept, and the negative user id shows that
    // the sign survives the form.
    data.addReceipt(7, "receipt-a");
    data.addReceipt(7, "receipt-b");
    data.addReceipt(-2, "receipt-c");
    data.setPushToken("token");
    data.setAppsFlyerUid("attribution");
    data.setServiceObjNum(3);
    // The list holds -1 and 70000, so a field that dropped the sign or kept only 16 bits would
    // fail the round trip.
    data.unreportedResult = LocalData::UnreportedResult{41, true, {3, -1, 70000}};
    return data;
}

TEST(LocalData, StartsWithTheFirstStartFlagsAndResetKeepsTheLayout) {
    LocalData data;
    // 1767 is 1 + 2 + 4 + 32 + 64 + 128 + 512 + 1024; the bit 256 is not set at first start.
    EXPECT_EQ(data.bitFlag(), 1767);
    EXPECT_EQ(data.categoryId, -1);
    EXPECT_TRUE(data.isAutoServiceObjNum());

    data = changed();
    data.txtSearch = "bear";
    data.reset();
    EXPECT_EQ(data.bitFlag(), 1767);
    EXPECT_TRUE(data.receiptsMap().empty());
    EXPECT_FALSE(data.unreportedResult);
    EXPECT_EQ(data.getPushToken(), "");
    EXPECT_EQ(data.getAppsFlyerUid(), "");
    // reset() clears flags, receipts, tokens and the unreported result, but keeps the service
    // number and the search text.
    EXPECT_EQ(data.serviceObjNum(), 3);
    EXPECT_EQ(data.txtSearch, "bear");
}

TEST(LocalData, ReadsBackWhatItWroteOnlyUnderTheSameOwner) {
    const LocalData data = changed();
    const Bytes form = data.writeExternal(OWNER);
    EXPECT_EQ(form[0], LocalData::VERSION);

    const LocalData back = LocalData::readExternal(form, OWNER);
    EXPECT_EQ(back.bitFlag(), data.bitFlag());
    EXPECT_TRUE(back.isShownTutorialByRestPlayNum(3));
    EXPECT_EQ(back.receiptsMap(), data.receiptsMap());
    EXPECT_EQ(back.getPushToken(), "token");
    EXPECT_EQ(back.getAppsFlyerUid(), "attribution");
    EXPECT_EQ(back.serviceObjNum(), 3);
    EXPECT_EQ(back.unreportedResult, data.unreportedResult);

    // Caught by hand because the message is checked as well as the type.
    try {
        LocalData::readExternal(form, OWNER + 1);
        FAIL() << "another owner's data was read";
    } catch (const IoError& error) {
        EXPECT_STREQ(error.what(), "broken data");
    }
}

TEST(LocalData, OlderFormsGainTheFlagsAddedSince) {
    // Version, owner, flags 1, no owners, three empty texts, then the fields that the version has.
    const struct {
        const char* form;
        std::int32_t flags;
    } cases[] = {
        {"01 12345678 00000001 00 0000 0000 0000", 1 | 32 | 64 | 128 | 256 | 512 | 1024},
        {"04 12345678 00000001 00 0000 0000 0000 00000000 0000", 1 | 32 | 64 | 128 | 256 | 512 | 1024},
        {"06 12345678 00000001 00 0000 0000 0000 00000000 0000 05", 1 | 512 | 1024},
        {"07 12345678 00000001 00 0000 0000 0000 00000000 0000 05", 1},
    };
    // Each form stores only flag 1. Versions 1 and 4 gain the bits 32 to 1024, version 6 gains
    // just 512 and 1024, and version 7 is taken as it stands.
    for (const auto& c : cases) {
        const LocalData data = LocalData::readExternal(hex(c.form), OWNER);
        EXPECT_EQ(data.bitFlag(), c.flags) << c.form;
        // The second character of the text is the version digit. The forms with 6 and 7 end in the
        // byte 05, which is the service number; the other two lack it and read as 0.
        EXPECT_EQ(data.serviceObjNum(), c.form[1] >= '5' ? 5 : 0) << c.form;
    }
}

TEST(LocalData, EveryShortFormIsRefused) {
    const Bytes form = changed().writeExternal(OWNER);
    // Tries every prefix, from no bytes at all to one byte short.
    for (std::size_t length = 0; length < form.size(); ++length)
        EXPECT_THROW(LocalData::readExternal(ByteView(form).first(length), OWNER), IoError) << length;
}

TEST(LocalData, WritingWhatTheFormCannotCountRaisesAndChangesNothing) {
    LocalData manyOwners;
    // 0 to 127 makes 128 owners, one more than the form can count. The same limit holds for one
    // user's receipts, and the text is one byte longer than a 16-bit length can express.
    for (int uid = 0; uid <= 127; ++uid) manyOwners.addReceipt(uid, "r");
    LocalData manyReceipts;
    for (int i = 0; i <= 127; ++i) manyReceipts.addReceipt(1, std::to_string(i));
    LocalData longText;
    longText.setPushToken(std::string(65536, 'x'));

    for (const LocalData* data : {&manyOwners, &manyReceipts, &longText})
        EXPECT_THROW(data->writeExternal(OWNER), EncodeError);
    EXPECT_EQ(manyReceipts.receiptsMap().at(1).size(), 128u);

    // With one receipt taken off, the remaining 127 fit, so the same object can be written again
    // after the failure.
    manyReceipts.shiftReceipt(1);
    EXPECT_EQ(LocalData::readExternal(manyReceipts.writeExternal(OWNER), OWNER).receiptsMap().at(1).size(),
              127u);
}

TEST(LocalData, QueuesEachReceiptOncePerUser) {
    LocalData data;
    data.addReceipt(1, "a");
    data.addReceipt(1, "b");
    // A receipt already queued for the user is dropped, so "a" keeps its first place. The check is
    // per user, which is why user 2 can queue "a" too.
    data.addReceipt(1, "a");
    data.addReceipt(2, "a");
    EXPECT_EQ(data.receiptsMap().at(1), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(data.existsReceipt(2, CommonConstants::PLATFORM_IOS));
    EXPECT_FALSE(data.existsReceipt(2, CommonConstants::PLATFORM_ANDROID));
    EXPECT_FALSE(data.existsReceipt(3, CommonConstants::PLATFORM_IOS));

    EXPECT_EQ(data.shiftReceipt(1), "a");
    EXPECT_EQ(data.getOldestReceipt(1), "b");
    EXPECT_EQ(data.shiftReceipt(1), "b");
    // A drained queue and a user never seen both give no value.
    EXPECT_EQ(data.shiftReceipt(1), std::nullopt);
    EXPECT_EQ(data.shiftReceipt(9), std::nullopt);
}

TEST(LocalData, TutorialPagesOutsideTheirRangeSetNothing) {
    LocalData data;
    // Only 0 to 3 have a flag, at bit 27 plus the number: 0 sets bit 27 and 3 sets bit 30. A 4
    // would land on the sign bit, and larger numbers lie outside the 32 bits.
    for (const int rest : {-1, 4, 31, 1000}) {
        data.shownTutorialByRestPlayNum(rest);
        EXPECT_FALSE(data.isShownTutorialByRestPlayNum(rest));
    }
    EXPECT_EQ(data.bitFlag(), 1767);
    data.shownTutorialByRestPlayNum(0);
    data.shownTutorialByRestPlayNum(3);
    EXPECT_EQ(data.bitFlag(), 1767 | 1 << 27 | 1 << 30);
    data.clearShownTutorialByRestPlayNum();
    EXPECT_EQ(data.bitFlag(), 1767);
}

}  // namespace
}  // namespace zubrix
