/*
 * Keeps the device's user state in memory and turns it into a versioned byte form and back.
 * Setters and queue methods change plain members; writeExternal then puts them out one after
 * another, and readExternal takes them in that same order, with no names or lengths to find a
 * field by. A field added or moved on one side therefore needs the same change on the other, plus
 * a version test so that older forms still read. Both directions work on local objects, so an
 * exception leaves no half-written form and no half-read state.
 */
#include "data/LocalData.h"

#include <algorithm>

#include <fmt/core.h>

#include "data/compati/CommonConstants.h"
#include "data/compati/DecodeError.h"
#include "data/compati/EncodeError.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "platform/runtime/Files.h"

namespace zubrix {
namespace {

// The first bit of the crane tutorial's pages.
constexpr int REST_PLAY_FIRST_BIT = 27;
// Forms before these versions lacked the fields or the flags named.
constexpr int VERSION_REVIEW_GUIDE = 2;
constexpr int VERSION_ATTRIBUTION = 3;
constexpr int VERSION_LAYOUT = 5;
constexpr int LAST_VERSION_WITHOUT_MISSIONS = 5;
constexpr int LAST_VERSION_WITHOUT_INVITATIONS = 6;
constexpr int VERSION_UNREPORTED_RESULT = 8;

// Page 0 gives bit 27 and page 3 gives bit 30, the highest below the sign bit. A rest of 4 would
// reach the sign, so the callers test the range first.
constexpr std::int32_t restPlayBit(int rest) {
    return std::int32_t{1} << (REST_PLAY_FIRST_BIT + rest);
}

// Counts go out as one signed byte: 127 still fits, while 128 would read back as -128 and the
// entries after it would be taken for other fields.
void checkCount(std::size_t count, const char* what) {
    if (count > LocalData::MAX_COUNT)
        throw EncodeError(fmt::format("{} {} are more than the local data can hold", count, what));
}

}  // namespace

void LocalData::setFlag(Flag flag, bool on) {
    bitFlag_ = on ? bitFlag_ | flag : bitFlag_ & ~flag;
}

bool LocalData::isShownTutorialByRestPlayNum(int rest) const {
    return rest >= 0 && rest < REST_PLAY_PAGES && (bitFlag_ & restPlayBit(rest)) != 0;
}

void LocalData::shownTutorialByRestPlayNum(int rest) {
    if (rest >= 0 && rest < REST_PLAY_PAGES) bitFlag_ |= restPlayBit(rest);
}

void LocalData::clearShownTutorialByRestPlayNum() {
    // Bits 25 to 30; the flag is signed, so the mask is built unsigned.
    constexpr std::uint32_t PAGE_BITS = 0x3Fu << 25;
    bitFlag_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(bitFlag_) & ~PAGE_BITS);
}

// Receipts of every user go, not just those of one, and so does a result still waiting for its
// answer.
void LocalData::reset() {
    bitFlag_ = FIRST_START_FLAGS;
    pushToken.clear();
    receipts.clear();
    unreportedResult.reset();
    reviewGuideVersion = 0;
    appsFlyerUid.clear();
}

void LocalData::addReceipt(std::int32_t uid, const std::string& receipt) {
    // A user seen for the first time gets an empty queue here, which the next line always fills.
    auto& queue = receipts[uid];
    if (std::find(queue.begin(), queue.end(), receipt) == queue.end()) queue.push_back(receipt);
}

std::optional<std::string> LocalData::getOldestReceipt(std::int32_t uid) const {
    const auto found = receipts.find(uid);
    // Absent and empty mean the same to callers: shiftReceipt leaves an emptied queue in the map.
    if (found == receipts.end() || found->second.empty()) return std::nullopt;
    return found->second.front();
}

std::optional<std::string> LocalData::shiftReceipt(std::int32_t uid) {
    const auto found = receipts.find(uid);
    if (found == receipts.end() || found->second.empty()) return std::nullopt;
    // The text is moved out before erase, which destroys the front element and shifts the later
    // receipts down.
    std::string oldest = std::move(found->second.front());
    found->second.erase(found->second.begin());
    return oldest;
}

bool LocalData::existsReceipt(std::int32_t uid, std::int32_t platform) const {
    return platform != CommonConstants::PLATFORM_ANDROID && getOldestReceipt(uid).has_value();
}

void LocalData::setServiceObjNum(int number) {
    // The limit keeps the number within the signed byte that writeExternal uses. readExternal also
    // comes through here, so a stored -1 becomes 0, the automatic layout.
    serviceObjNum_ = std::clamp(number, 0, static_cast<int>(MAX_COUNT));
}

Bytes LocalData::writeExternal(std::uint32_t owner) const {
    checkCount(receipts.size(), "owners of receipts");
    if (unreportedResult) checkCount(unreportedResult->modelIds.size(), "objects of a result");
    WireWriter out;
    out.i8(VERSION);
    // Written signed and read back unsigned; the 32 bits are the same, so owners above INT32_MAX
    // still match.
    out.i32(static_cast<std::int32_t>(owner));
    out.i32(bitFlag_);
    out.i8(static_cast<std::int32_t>(receipts.size()));
    for (const auto& [uid, queue] : receipts) {
        checkCount(queue.size(), "receipts of one user");
        out.i32(uid);
        out.i8(static_cast<std::int32_t>(queue.size()));
        for (const auto& receipt : queue) out.utf(receipt);
    }
    out.utf(pushToken);
    // Two account texts that the form still carries, always empty.
    out.utf("");
    out.utf("");
    out.i32(reviewGuideVersion);
    out.utf(appsFlyerUid);
    out.i8(serviceObjNum_);
    // This byte tells the reader whether a result follows; with 0 the form ends here.
    out.i8(unreportedResult ? 1 : 0);
    if (unreportedResult) {
        out.i32(unreportedResult->playId);
        out.i8(unreportedResult->ofItem ? 1 : 0);
        out.i8(static_cast<std::int32_t>(unreportedResult->modelIds.size()));
        for (const auto id : unreportedResult->modelIds) out.i32(id);
    }
    return out.take();
}

LocalData LocalData::readExternal(ByteView bytes, std::uint32_t owner) {
    LocalData data;
    try {
        WireReader in(bytes);
        const int version = in.i8();
        // The owner is compared before any user field is read.
        if (in.u32() != owner) throw IoError("broken data");
        data.bitFlag_ = in.i32();
        const int owners = in.i8();
        for (int i = 0; i < owners; ++i) {
            const std::int32_t uid = in.i32();
            std::vector<std::string> queue;
            const int count = in.i8();
            for (int j = 0; j < count; ++j) queue.push_back(in.utf());
            // A user listed twice keeps the later queue.
            data.receipts[uid] = std::move(queue);
        }
        data.pushToken = in.utf();
        // The two account texts are read only to move past them; otherwise the next field would
        // start in the wrong place.
        in.utf();
        in.utf();
        // Later versions appended their fields, so each test skips what an older form ends
        // without. A version 4 form gives the guide version and the attribution identifier, and
        // keeps the default layout and no result.
        if (version >= VERSION_REVIEW_GUIDE) data.reviewGuideVersion = in.i32();
        if (version >= VERSION_ATTRIBUTION) data.appsFlyerUid = in.utf();
        if (version >= VERSION_LAYOUT) data.setServiceObjNum(in.i8());
        if (version >= VERSION_UNREPORTED_RESULT && in.i8() != 0) {
            UnreportedResult result;
            result.playId = in.i32();
            result.ofItem = in.i8() != 0;
            const int count = in.i8();
            if (count < 0) throw IoError("broken data: a result of fewer than no objects");
            for (int i = 0; i < count; ++i) result.modelIds.push_back(in.i32());
            data.unreportedResult = std::move(result);
        }
        // A player coming from an older form sees the tutorials and badges added since.
        if (version <= LAST_VERSION_WITHOUT_MISSIONS)
            data.bitFlag_ |=
                MISSION_TUTORIAL | PRIZE_SEARCH_TUTORIAL | CATEGORY_TAB_TUTORIAL | NEED_ASSIST_TUTORIAL;
        // The two tests add up: a version 5 form gains both groups of flags, version 6 just the
        // invitation flags, version 7 neither.
        if (version <= LAST_VERSION_WITHOUT_INVITATIONS)
            data.bitFlag_ |= NEED_INVITE_INPUT_TICK | NEED_INVITE_SHOW_TICK;
    } catch (const DecodeError& error) {
        // Reader failures such as a form that ends early become IoError, so callers see the same
        // type as for a wrong owner.
        throw IoError(fmt::format("broken data: {}", error.what()));
    }
    return data;
}

}  // namespace zubrix
