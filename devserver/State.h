#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bytes.h"

struct sqlite3;

namespace zubrix::devserver {

// A session as the state keeps it, so that it outlives a restart of the server.
struct StoredSession {
    std::string id;
    Bytes key;
    std::string uiid;
    std::string language;
};

struct Account {
    std::int64_t id = 0;
    std::string nickname;
    int countryId = 0;
    // Bought and given coins; charges spend the bought ones first, as the client counts them.
    std::int64_t paidCoins = 0;
    std::int64_t freeCoins = 0;
    // Bought coins spent on plays in all, which unlocks discounts.
    std::int64_t spentPaidCoins = 0;
    bool disabled = false;
    bool hasPassword = false;
    // The push switches the client sets: its own bits, and one bit a service category.
    int pushBits = 0;
    int pushCategories = 0;
};

struct Play {
    std::int64_t id = 0;
    std::int64_t accountId = 0;
    std::int64_t serviceId = 0;
    int state = 0;
    int credits = 0;
    bool running = true;
    // When the current state times out, in milliseconds of the server's clock.
    std::int64_t deadlineMs = 0;
    // The play's own record, as the play rules keep it; empty until they first save it.
    Bytes detail;
};

// A present or a login bonus that waits until the client has shown it; then it is received.
struct Gift {
    // Kinds of the client's item grants.
    static constexpr int PAID_COINS = 1;
    static constexpr int FREE_COINS = 2;
    static constexpr int TICKETS = 3;
    static constexpr int CRANE_ITEMS = 4;

    int kind = 0;
    int itemId = 0;
    int count = 0;
    std::string message;
    // The login bonus it came from and its place in the bonus's prize table; 0 for a present.
    int bonusId = 0;
    int prizeIndex = 0;
    // The mission that it rewards and the mission's group; 0 for a present or a bonus.
    int missionId = 0;
    int groupId = 0;

    bool isMissionPrize() const { return missionId != 0; }
};

// How far an account has come in a mission within one period of its group (a day, a week, or for ever).
struct MissionMark {
    static constexpr int CLEARED = -1;

    std::int64_t period = 0;
    int progress = 0;
};

// When a notice was last given to an account (a day of the server's clock) and how often in all.
struct NoticeMark {
    std::int64_t day = 0;
    int count = 0;
};

// A play's log as the server records it: the head and the actions in the log's own form, each action with
// the credit (0 the first) in which it happened, in the order recorded.
struct PlayLogRecord {
    struct Action {
        int credit = 0;
        Bytes body;
    };
    // The server's clock at the first credit: the zero of the log's times.
    std::int64_t startedMs = 0;
    Bytes head;
    std::vector<Action> actions;
};

// An account's points in a ranking.
struct Score {
    std::int64_t accountId = 0;
    std::string nickname;
    std::int32_t points = 0;
};

// Tickets of one kind that share a deadline of the server's clock; `expiresMs` 0 for those without one.
struct TicketStack {
    int ticketId = 0;
    std::int64_t expiresMs = 0;
    int count = 0;
};

// Everything the server keeps across restarts, in one SQLite file. Every operation is one transaction, so
// a kill leaves each of them done or not done; all may be called from any thread.
class State {
public:
    // Opens or creates the file and brings its tables up to date. Throws std::runtime_error.
    // `settingVersion` is the version announced until a test scripts another: the setting file's own.
    State(const std::filesystem::path& file, int settingVersion);
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    void saveSession(const StoredSession& session);
    std::optional<StoredSession> session(std::string_view id);

    // A new device identifier, not yet tied to an account.
    std::string addDevice(int platform, std::string_view model);
    // Takes on a device identifier that another run of the server issued; nothing when it is known.
    void adoptDevice(std::string_view uiid, int platform, std::string_view model);
    bool hasDevice(std::string_view uiid);
    std::optional<Account> accountOfDevice(std::string_view uiid);
    // Ties the device, which must exist and have no account, to a new account. Returns its identifier.
    std::int64_t createAccount(std::string_view uiid, std::string_view nickname, int countryId);
    std::optional<Account> account(std::int64_t accountId);
    void setDisabled(std::int64_t accountId, bool disabled);
    void setCountry(std::int64_t accountId, int countryId);
    void setPush(std::int64_t accountId, int bits, int categories);
    // What the account's device reported of its push token and its install-attribution id; the last
    // report of each stands.
    void setPushToken(std::int64_t accountId, std::string_view token);
    void setAttributionId(std::int64_t accountId, std::string_view id);
    std::optional<std::string> pushToken(std::int64_t accountId);
    std::optional<std::string> attributionId(std::int64_t accountId);

    // The mail address and password that let another device take the account over. An empty password
    // leaves the account without one.
    void setCredentials(std::int64_t accountId, std::string_view mail, std::string_view password);
    // The account of this mail address, if any.
    std::optional<Account> accountOfMail(std::string_view mail);
    bool checkPassword(std::int64_t accountId, std::string_view password);
    // A new device identifier for the account; its earlier devices lose it.
    std::string moveToNewDevice(std::int64_t accountId, int platform, std::string_view model);

    // Adds (or, negative, takes) given coins. Returns false and changes nothing when the balance would fall
    // below zero.
    bool addFreeCoins(std::int64_t accountId, std::int64_t amount);
    bool addPaidCoins(std::int64_t accountId, std::int64_t amount);
    // Credits a purchase once: false, and no change, when its token was credited before or the account is
    // unknown.
    bool creditPurchase(std::int64_t accountId, std::string_view token, std::string_view productId,
                        std::int64_t paid, std::int64_t free);
    // Takes the price from the bought coins first, then the given ones, and counts the bought part as
    // spent. Returns that part; nothing, and no change, when the coins do not suffice.
    std::optional<std::int64_t> charge(std::int64_t accountId, std::int64_t price);

    // Ticket counts by ticket kind.
    std::map<int, int> tickets(std::int64_t accountId);
    // Adds (or, negative, takes) tickets; false and no change when the count would fall below zero. Taken
    // tickets are those that expire first.
    bool addTickets(std::int64_t accountId, int ticketId, int count);
    // Adds tickets that expire at `expiresMs` of the server's clock (0: never).
    bool addLimitedTickets(std::int64_t accountId, int ticketId, int count, std::int64_t expiresMs);
    // Takes away the tickets whose limit has come by `nowMs`.
    void dropExpiredTickets(std::int64_t accountId, std::int64_t nowMs);
    // What is held in stacks of one deadline: the limited ones soonest first, then those without a limit.
    std::vector<TicketStack> ticketStacks(std::int64_t accountId);

    // In-crane item counts by item; adding works as for tickets.
    std::map<int, int> craneItems(std::int64_t accountId);
    bool addCraneItems(std::int64_t accountId, int itemId, int count);

    // Whether the account is still in its first-play tutorial, which its first won prize ends.
    bool inTutorial(std::int64_t accountId);
    void setInTutorial(std::int64_t accountId, bool on);

    int stock(std::int64_t prizeId);
    // Sets the stock of a prize that the state does not know yet; nothing otherwise.
    void seedStock(std::int64_t prizeId, int count);
    void setStock(std::int64_t prizeId, int count);
    // Takes one of the prize; false when none is left.
    bool takeStock(std::int64_t prizeId);

    // Gifts wait in the order given; receiving adds every one of them to the account and lets them go, all
    // in one step. Mission prizes and the other gifts wait and are received apart. Returns how many there
    // were.
    void addGift(std::int64_t accountId, const Gift& gift);
    std::vector<Gift> gifts(std::int64_t accountId);
    int receiveGifts(std::int64_t accountId, bool missionPrizes = false);

    // The marks of the account's missions by mission.
    std::map<int, MissionMark> missionMarks(std::int64_t accountId);
    void setMissionMark(std::int64_t accountId, int missionId, const MissionMark& mark);
    // Nothing when the notice was never given.
    std::optional<NoticeMark> noticeMark(std::int64_t accountId, std::string_view notice);
    void setNoticeMark(std::int64_t accountId, std::string_view notice, const NoticeMark& mark);

    std::int64_t startPlay(std::int64_t accountId, std::int64_t serviceId, int state);
    std::optional<Play> runningPlay(std::int64_t accountId);
    std::optional<Play> play(std::int64_t playId);
    void updatePlay(std::int64_t playId, int state, int credits);
    // Writes state, credits, running, deadline and detail.
    void savePlay(const Play& play);
    void endPlay(std::int64_t playId);
    int playCount(std::int64_t accountId);
    // Plays of the account on the service, ended ones included.
    int playCount(std::int64_t accountId, std::int64_t serviceId);
    // The plays on the service that have not been ended, of every account.
    std::vector<Play> runningPlays(std::int64_t serviceId);
    void setReplay(std::int64_t playId, ByteView replay);
    // Empty when the play has no replay, or there is no such play.
    Bytes replay(std::int64_t playId);

    // Opens the log of a play at its first credit; false, and nothing changed, when it has one already.
    bool startPlayLog(std::int64_t playId, std::int64_t startedMs, ByteView head);
    // Nothing when the play has no log.
    std::optional<std::int64_t> playLogStart(std::int64_t playId);
    // Appends an action to the play's log; nothing when the play has none.
    void addPlayLogAction(std::int64_t playId, int credit, ByteView body);
    int playLogActionCount(std::int64_t playId, int credit);
    std::optional<PlayLogRecord> playLog(std::int64_t playId);

    static constexpr int INVITE_CODE_LENGTH = 10;
    // The account's invitation code, made at the first asking and kept; no two accounts share one.
    std::string inviteCode(std::int64_t accountId);
    // The account whose code this is, compared exactly.
    std::optional<std::int64_t> accountOfInviteCode(std::string_view code);
    // Records that the account entered the inviter's code; false, and no change, when it has entered one.
    bool addInvitation(std::int64_t accountId, std::int64_t inviterId);
    std::optional<std::int64_t> inviterOf(std::int64_t accountId);

    // Each account's credits over all its plays, for those that played one; and its plays, for those that
    // started one. In no particular order.
    std::vector<Score> creditScores();
    std::vector<Score> playScores();

    // The version of the setting file that the server announces: the scripted one, else the default.
    int settingVersion();
    void setSettingVersion(int version);

private:
    sqlite3* db = nullptr;
    int defaultSettingVersion;
    std::mutex mutex;
};

}  // namespace zubrix::devserver
