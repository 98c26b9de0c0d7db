#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Bytes.h"

namespace zubrix {

// The user state kept on the device between runs: tutorial and badge flags, the queue of store receipts
// that the server has not accepted yet (per user), the push token and attribution identifier last
// reported, the prize-list layout, and the result of a credit whose report has not been answered. DataStorage
// holds the current one and saves it after each change.
//
// Its byte form is versioned and carries an ownership value, so that data left by another device
// identifier is refused on reading.
class LocalData {
public:
    static constexpr int VERSION = 8;

    // Bits of bitFlag().
    enum Flag : std::int32_t {
        TUTORIAL_MODE = 1,
        PRACTICE_TUTORIAL = 2,
        PRIZE_LIST_TUTORIAL = 4,
        ALREADY_REVIEW_GUIDE = 8,
        DONE_ITEM_TUTORIAL = 16,
        MISSION_TUTORIAL = 32,
        PRIZE_SEARCH_TUTORIAL = 64,
        CATEGORY_TAB_TUTORIAL = 128,
        NEED_ASSIST_TUTORIAL = 256,
        NEED_INVITE_INPUT_TICK = 512,
        NEED_INVITE_SHOW_TICK = 1024,
        SHOWN_PUSH_OPTION = 2048,
    };
    // The flags of a first start.
    static constexpr std::int32_t FIRST_START_FLAGS =
        TUTORIAL_MODE | PRACTICE_TUTORIAL | PRIZE_LIST_TUTORIAL | MISSION_TUTORIAL | PRIZE_SEARCH_TUTORIAL |
        CATEGORY_TAB_TUTORIAL | NEED_INVITE_INPUT_TICK | NEED_INVITE_SHOW_TICK;
    // The crane tutorial has one page for each of 0 to 3 remaining tutorial plays.
    static constexpr int REST_PLAY_PAGES = 4;
    // The byte form counts owners and receipts in one signed byte, and texts in 16 bits.
    static constexpr std::size_t MAX_COUNT = 127;
    static constexpr std::size_t MAX_TEXT_BYTES = 65535;

    std::int32_t bitFlag() const { return bitFlag_; }
    bool flag(Flag flag) const { return (bitFlag_ & flag) != 0; }
    void setFlag(Flag flag, bool on);

    // Pages 0 to 3; any other number is never shown and sets nothing.
    bool isShownTutorialByRestPlayNum(int rest) const;
    void shownTutorialByRestPlayNum(int rest);
    // Forgets every page of the crane tutorial that has been shown, and the two bits below them.
    void clearShownTutorialByRestPlayNum();

    // Back to first-start values, except the layout, the category, the search text and the unused account
    // texts. Called when the device identifier changes.
    void reset();

    // A receipt already queued for the user is not queued again.
    void addReceipt(std::int32_t uid, const std::string& receipt);
    std::optional<std::string> getOldestReceipt(std::int32_t uid) const;
    std::optional<std::string> shiftReceipt(std::int32_t uid);
    // False on the store edition, which sends its purchases directly.
    bool existsReceipt(std::int32_t uid, std::int32_t platform) const;
    const std::map<std::int32_t, std::vector<std::string>>& receiptsMap() const { return receipts; }

    const std::string& getPushToken() const { return pushToken; }
    void setPushToken(std::string token) { pushToken = std::move(token); }
    bool checkSamePushToken(const std::string& token) const { return token == pushToken; }

    const std::string& getAppsFlyerUid() const { return appsFlyerUid; }
    void setAppsFlyerUid(std::string id) { appsFlyerUid = std::move(id); }

    // Services per row of the prize list; 0 lets the list choose.
    int serviceObjNum() const { return serviceObjNum_; }
    void setServiceObjNum(int number);
    bool isAutoServiceObjNum() const { return serviceObjNum_ == 0; }

    // The report of a credit or of an item, from the moment it goes out until its answer has been read: a
    // report that the server never answered is sent again after the next login.
    struct UnreportedResult {
        std::int32_t playId = 0;
        bool ofItem = false;
        // What reached the goal, in the order of arrival.
        std::vector<std::int32_t> modelIds;
        bool operator==(const UnreportedResult&) const = default;
    };
    std::optional<UnreportedResult> unreportedResult;

    // In memory only: the prize list's last category (-1 for none) and its search text.
    std::int32_t categoryId = -1;
    std::string txtSearch;

    // The byte form under `owner`, the ownership value of the current device identifier. Raises
    // EncodeError for more owners or receipts than the form can count, or a text longer than it can hold;
    // the instance stays as it was.
    Bytes writeExternal(std::uint32_t owner) const;
    // Reads a byte form written under `owner`. Raises IoError for any other owner ("broken data") and for
    // a damaged or short form.
    static LocalData readExternal(ByteView bytes, std::uint32_t owner);

private:
    std::int32_t bitFlag_ = FIRST_START_FLAGS;
    std::string pushToken;
    std::int32_t reviewGuideVersion = 0;
    std::string appsFlyerUid;
    int serviceObjNum_ = 0;
    std::map<std::int32_t, std::vector<std::string>> receipts;
};

}  // namespace zubrix
