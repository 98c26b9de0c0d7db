/*
 * Keeps accounts, coins, tickets, gifts, stock, plays and sessions in one SQLite connection.
 * Methods hold the mutex for their database work, because sqlite3_changes() and
 * sqlite3_last_insert_rowid() speak of the connection's latest statement, whichever thread ran it.
 * Where a decision and its writes belong together, a Transaction is declared after the lock, so
 * that it ends before another thread gets the connection; only a rollback is called by hand. Most
 * lookups report a missing row as an empty optional, false, zero or an empty value.
 */
#include "devserver/State.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include "devserver/Passwords.h"
#include "devserver/Schema.h"
#include "devserver/Statement.h"
#include "devserver/Transaction.h"

namespace zubrix::devserver {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

// A version-4 UUID, the 36-character form that the client checks.
std::string newUiid() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random device identifier");
    // These two lines fix the version and variant bits and leave the rest random: a byte of 0xFF
    // becomes 0x4F at index 6 and 0xBF at index 8.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits: 32 digits and 4
        // dashes.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

// Letters and digits that cannot be taken for one another when read aloud or copied by hand.
constexpr std::string_view INVITE_CODE_LETTERS = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// The alphabet has 32 characters, which divides 256, so the remainder favours no letter. A byte of
// 42 gives index 10, the letter C. Changing the alphabet's length to something that is not a power
// of two would skew the draw. The code may already be taken; inviteCode() deals with that.
std::string newInviteCode() {
    unsigned char bytes[State::INVITE_CODE_LENGTH];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random invitation code");
    std::string code;
    for (const auto byte : bytes) code += INVITE_CODE_LETTERS[byte % INVITE_CODE_LETTERS.size()];
    return code;
}

// The statement must select the account's number, its nickname and the points, in this order. The
// rows come in the order of the query, and the queries passed here ask for none, so ranking is
// left to the caller.
std::vector<Score> readScores(sqlite3* db, const char* sql) {
    Statement query(db, sql);
    std::vector<Score> scores;
    while (query.step())
        scores.push_back({query.integer(0), query.text(1), static_cast<std::int32_t>(query.integer(2))});
    return scores;
}

// The order must match the column numbers in readAccount(). The id is qualified because
// accountOfDevice() joins the devices table. Of the password only its presence is read, so an
// Account does not carry the hash.
constexpr const char* ACCOUNT_COLUMNS =
    "accounts.id, nickname, country_id, paid_coins, free_coins, disabled, password_hash IS NOT NULL, "
    "push_bits, push_categories, spent_paid";

Account readAccount(const Statement& row) {
    Account account;
    account.id = row.integer(0);
    account.nickname = row.text(1);
    account.countryId = static_cast<int>(row.integer(2));
    account.paidCoins = row.integer(3);
    account.freeCoins = row.integer(4);
    account.disabled = row.integer(5) != 0;
    account.hasPassword = row.integer(6) != 0;
    account.pushBits = static_cast<int>(row.integer(7));
    account.pushCategories = static_cast<int>(row.integer(8));
    account.spentPaidCoins = row.integer(9);
    return account;
}

// The condition is pasted into the SQL, so it must be a literal with placeholders; anything that
// comes from a request belongs in the values, which are bound in order. Only the first matching
// row is read. The caller must hold the mutex.
std::optional<Account> findAccount(sqlite3* db, const std::string& where, auto... values) {
    const auto sql = fmt::format("SELECT {} FROM accounts {}", ACCOUNT_COLUMNS, where);
    Statement query(db, sql.c_str());
    query.bind(values...);
    if (!query.step()) return std::nullopt;
    return readAccount(query);
}

// The order must match readPlay(). The replay is not among the columns: it is read by replay()
// alone, so listing plays does not load it.
constexpr const char* PLAY_COLUMNS =
    "id, account_id, service_id, state, credits, running, deadline_ms, detail";

Play readPlay(const Statement& row) {
    Play play;
    play.id = row.integer(0);
    play.accountId = row.integer(1);
    play.serviceId = row.integer(2);
    play.state = static_cast<int>(row.integer(3));
    play.credits = static_cast<int>(row.integer(4));
    play.running = row.integer(5) != 0;
    play.deadlineMs = row.integer(6);
    play.detail = row.blob(7);
    return play;
}

// Like findAccount(), with a literal condition and bound values. The condition may also carry an
// ordering, which then decides the row that is returned.
std::optional<Play> findPlay(sqlite3* db, const std::string& where, auto... values) {
    const auto sql = fmt::format("SELECT {} FROM plays {}", PLAY_COLUMNS, where);
    Statement query(db, sql.c_str());
    query.bind(values...);
    if (!query.step()) return std::nullopt;
    return readPlay(query);
}

}  // namespace

State::State(const std::filesystem::path& file, int settingVersion) : defaultSettingVersion(settingVersion) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it holds the message, so the
        // text is copied before the close. A null handle means that there was no memory for one;
        // closing null does nothing. The destructor does not run when a constructor throws, so the
        // handle must be closed here.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error(fmt::format("cannot open {}: {}", file.string(), message));
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // Must come before the transaction: within one, SQLite ignores a change of foreign_keys and
    // refuses to switch the journal to WAL. The foreign key setting belongs to the connection, so
    // it is made at every opening.
    Statement::execute(db, "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;");
    Transaction transaction(db);
    Schema::migrate(db);
}

State::~State() {
    sqlite3_close(db);
}

std::string State::addDevice(int platform, std::string_view model) {
    std::lock_guard lock(mutex);
    auto uiid = newUiid();
    Statement(db, "INSERT INTO devices (uiid, platform, model) VALUES (?, ?, ?)")
        .bind(std::string_view(uiid), platform, model)
        .run();
    return uiid;
}

// A device that is known already keeps its row unchanged, with its account, platform and model, so
// this can be repeated at each login.
void State::adoptDevice(std::string_view uiid, int platform, std::string_view model) {
    std::lock_guard lock(mutex);
    Statement(db, "INSERT OR IGNORE INTO devices (uiid, platform, model) VALUES (?, ?, ?)")
        .bind(uiid, platform, model)
        .run();
}

bool State::hasDevice(std::string_view uiid) {
    std::lock_guard lock(mutex);
    return Statement(db, "SELECT 1 FROM devices WHERE uiid = ?").bind(uiid).step();
}

std::optional<Account> State::accountOfDevice(std::string_view uiid) {
    std::lock_guard lock(mutex);
    // A device without an account has a null account_id, which joins to no row, so it gives
    // nothing, just as an unknown device does.
    return findAccount(db, "JOIN devices ON devices.account_id = accounts.id WHERE devices.uiid = ?", uiid);
}

std::int64_t State::createAccount(std::string_view uiid, std::string_view nickname, int countryId) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    Statement device(db, "SELECT account_id FROM devices WHERE uiid = ?");
    // Both cases end here, before anything is written: no such device, or one whose account_id is
    // set. Being in the same transaction as the link below, the check still holds when the link is
    // made.
    if (!device.bind(uiid).step() || !device.isNull(0))
        throw std::invalid_argument("the device is unknown or has an account");
    Statement(db, "INSERT INTO accounts (nickname, country_id) VALUES (?, ?)")
        .bind(nickname, countryId)
        .run();
    // Read before another insert can replace it. The update that follows does not change it.
    const auto id = sqlite3_last_insert_rowid(db);
    Statement(db, "UPDATE devices SET account_id = ? WHERE uiid = ?").bind(id, uiid).run();
    return id;
}

std::optional<Account> State::account(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    return findAccount(db, "WHERE id = ?", accountId);
}

void State::setDisabled(std::int64_t accountId, bool disabled) {
    std::lock_guard lock(mutex);
    Statement(db, "UPDATE accounts SET disabled = ? WHERE id = ?").bind(disabled ? 1 : 0, accountId).run();
}

void State::setCountry(std::int64_t accountId, int countryId) {
    std::lock_guard lock(mutex);
    Statement(db, "UPDATE accounts SET country_id = ? WHERE id = ?").bind(countryId, accountId).run();
}

void State::setPush(std::int64_t accountId, int bits, int categories) {
    std::lock_guard lock(mutex);
    Statement update(db, "UPDATE accounts SET push_bits = ?, push_categories = ? WHERE id = ?");
    update.bind(bits, categories, accountId).run();
}

void State::setPushToken(std::int64_t accountId, std::string_view token) {
    std::lock_guard lock(mutex);
    // The push token and the attribution identifier share one row for each account. The upsert
    // changes only its own column; INSERT OR REPLACE would delete the row first and lose the other
    // value.
    Statement(db,
              "INSERT INTO device_reports (account_id, push_token) VALUES (?, ?) "
              "ON CONFLICT (account_id) DO UPDATE SET push_token = excluded.push_token")
        .bind(accountId, token)
        .run();
}

void State::setAttributionId(std::int64_t accountId, std::string_view id) {
    std::lock_guard lock(mutex);
    Statement(db,
              "INSERT INTO device_reports (account_id, attribution_id) VALUES (?, ?) "
              "ON CONFLICT (account_id) DO UPDATE SET attribution_id = excluded.attribution_id")
        .bind(accountId, id)
        .run();
}

void State::saveSession(const StoredSession& session) {
    std::lock_guard lock(mutex);
    // The row includes the session's key, since Sessions::find() rebuilds the whole session from
    // it after a restart. Saving the same id again replaces the row.
    Statement(db, "INSERT OR REPLACE INTO sessions (id, key, uiid, language) VALUES (?, ?, ?, ?)")
        .bind(session.id, ByteView(session.key), session.uiid, session.language)
        .run();
}

std::optional<StoredSession> State::session(std::string_view id) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT key, uiid, language FROM sessions WHERE id = ?");
    if (!query.bind(id).step()) return std::nullopt;
    return StoredSession{std::string(id), query.blob(0), query.text(1), query.text(2)};
}

std::optional<std::string> State::pushToken(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT push_token FROM device_reports WHERE account_id = ?");
    // The row may exist with a null token, when only setAttributionId() has written it; that
    // counts as no token.
    if (!query.bind(accountId).step() || query.isNull(0)) return std::nullopt;
    return query.text(0);
}

std::optional<std::string> State::attributionId(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT attribution_id FROM device_reports WHERE account_id = ?");
    if (!query.bind(accountId).step() || query.isNull(0)) return std::nullopt;
    return query.text(0);
}

void State::setCredentials(std::int64_t accountId, std::string_view mail, std::string_view password) {
    // Hashed before the lock is taken, so other threads need not wait for it. An empty password
    // gives an empty text, which nullif() turns into NULL: the account then has no password, and
    // checkPassword() fails for it.
    const auto hash = password.empty() ? std::string() : Passwords::hash(password);
    std::lock_guard lock(mutex);
    Statement update(db, "UPDATE accounts SET mail = ?, password_hash = nullif(?, '') WHERE id = ?");
    update.bind(mail, std::string_view(hash), accountId).run();
}

std::optional<Account> State::accountOfMail(std::string_view mail) {
    std::lock_guard lock(mutex);
    return findAccount(db, "WHERE mail = ?", mail);
}

bool State::checkPassword(std::int64_t accountId, std::string_view password) {
    std::string stored;
    {
        // The lock covers only the read of the hash, and the comparison runs after it is released.
        // An unknown account and one without a password both give false.
        std::lock_guard lock(mutex);
        Statement query(db, "SELECT password_hash FROM accounts WHERE id = ?");
        if (!query.bind(accountId).step() || query.isNull(0)) return false;
        stored = query.text(0);
    }
    return Passwords::verify(password, stored);
}

// Unlinks the account from its devices and links it to a new one, in one transaction, so a failure
// between the steps does not leave the account without a device. The old devices keep their rows
// without an account; accountOfDevice() finds nothing for them, and createAccount() would accept
// them again.
std::string State::moveToNewDevice(std::int64_t accountId, int platform, std::string_view model) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    auto uiid = newUiid();
    Statement(db, "UPDATE devices SET account_id = NULL WHERE account_id = ?").bind(accountId).run();
    Statement(db, "INSERT INTO devices (uiid, account_id, platform, model) VALUES (?, ?, ?, ?)")
        .bind(std::string_view(uiid), accountId, platform, model)
        .run();
    return uiid;
}

bool State::addFreeCoins(std::int64_t accountId, std::int64_t amount) {
    std::lock_guard lock(mutex);
    // The amount may be negative. The balance is tested in the same statement that changes it:
    // with 30 coins, an amount of -50 matches no row and the 30 stay. An unknown account matches
    // none either, so false covers both cases.
    Statement update(db,
                     "UPDATE accounts SET free_coins = free_coins + ? WHERE id = ? AND free_coins + ? >= 0");
    update.bind(amount, accountId, amount).run();
    return sqlite3_changes(db) == 1;
}

bool State::addPaidCoins(std::int64_t accountId, std::int64_t amount) {
    std::lock_guard lock(mutex);
    // The same guard as in addFreeCoins(), on the paid balance alone. Free coins do not make up
    // for missing paid ones here; charge() is the method that draws on both.
    Statement update(db,
                     "UPDATE accounts SET paid_coins = paid_coins + ? WHERE id = ? AND paid_coins + ? >= 0");
    update.bind(amount, accountId, amount).run();
    return sqlite3_changes(db) == 1;
}

void State::addGift(std::int64_t accountId, const Gift& gift) {
    std::lock_guard lock(mutex);
    Statement(
        db,
        "INSERT INTO gifts (account_id, kind, item_id, count, message, bonus_id, prize_index, mission_id, "
        "group_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(accountId, gift.kind, gift.itemId, gift.count, std::string_view(gift.message), gift.bonusId,
              gift.prizeIndex, gift.missionId, gift.groupId)
        .run();
}

// Lists the waiting gifts by ascending id without taking them; receiveGifts() credits and removes
// them. The casts follow the column order of the query, which must match the order of the fields
// in Gift.
std::vector<Gift> State::gifts(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Statement query(
        db,
        "SELECT kind, item_id, count, message, bonus_id, prize_index, mission_id, group_id FROM gifts "
        "WHERE account_id = ? ORDER BY id");
    query.bind(accountId);
    std::vector<Gift> found;
    while (query.step())
        found.push_back({static_cast<int>(query.integer(0)), static_cast<int>(query.integer(1)),
                         static_cast<int>(query.integer(2)), query.text(3),
                         static_cast<int>(query.integer(4)), static_cast<int>(query.integer(5)),
                         static_cast<int>(query.integer(6)), static_cast<int>(query.integer(7))});
    return found;
}

// Takes either the mission prizes or the other gifts of the account, chosen by whether mission_id
// is set. Crediting and deleting share a transaction, so a failure cannot credit gifts and leave
// them waiting. The result counts gifts, not their contents: one gift of 500 coins counts as 1.
int State::receiveGifts(std::int64_t accountId, bool missionPrizes) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    Statement query(db,
                    "SELECT kind, item_id, count FROM gifts WHERE account_id = ? AND (mission_id != 0) = ?");
    query.bind(accountId, missionPrizes);
    int received = 0;
    while (query.step()) {
        const auto kind = query.integer(0);
        const auto item = query.integer(1);
        const auto count = query.integer(2);
        if (kind == Gift::PAID_COINS || kind == Gift::FREE_COINS) {
            Statement(db, kind == Gift::PAID_COINS
                              ? "UPDATE accounts SET paid_coins = paid_coins + ? WHERE id = ?"
                              : "UPDATE accounts SET free_coins = free_coins + ? WHERE id = ?")
                .bind(count, accountId)
                .run();
        } else if (kind == Gift::TICKETS || kind == Gift::CRANE_ITEMS) {
            // The upsert adds to what the account holds already: 2 tickets and a gift of 3 make 5.
            // Tickets from gifts get no row in ticket_limits, so they do not expire.
            Statement(db,
                      kind == Gift::TICKETS
                          ? "INSERT INTO tickets (account_id, ticket_id, count) VALUES (?, ?, ?) "
                            "ON CONFLICT (account_id, ticket_id) DO UPDATE SET count = count + excluded.count"
                          : "INSERT INTO crane_items (account_id, item_id, count) VALUES (?, ?, ?) "
                            "ON CONFLICT (account_id, item_id) DO UPDATE SET count = count + excluded.count")
                .bind(accountId, item, count)
                .run();
        }
        ++received;
    }
    // The condition must stay the same as in the query above. With the lock held throughout, no
    // other thread can add a gift here between the reading and the deleting, so none is removed
    // uncredited.
    Statement(db, "DELETE FROM gifts WHERE account_id = ? AND (mission_id != 0) = ?")
        .bind(accountId, missionPrizes)
        .run();
    return received;
}

std::map<int, MissionMark> State::missionMarks(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT mission_id, period, progress FROM missions WHERE account_id = ?");
    query.bind(accountId);
    std::map<int, MissionMark> marks;
    // A mission without a row is absent from the map, which tells it apart from one with a
    // progress of 0.
    while (query.step())
        marks[static_cast<int>(query.integer(0))] = {query.integer(1), static_cast<int>(query.integer(2))};
    return marks;
}

void State::setMissionMark(std::int64_t accountId, int missionId, const MissionMark& mark) {
    std::lock_guard lock(mutex);
    // Writes the whole mark, so the caller must pass the period along with the progress even when
    // only one of them has changed.
    Statement(
        db, "INSERT OR REPLACE INTO missions (account_id, mission_id, period, progress) VALUES (?, ?, ?, ?)")
        .bind(accountId, missionId, mark.period, mark.progress)
        .run();
}

std::optional<NoticeMark> State::noticeMark(std::int64_t accountId, std::string_view notice) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT day, count FROM notices WHERE account_id = ? AND notice = ?");
    // Nothing means that no mark was ever set for this notice, unlike a mark whose count is 0.
    if (!query.bind(accountId, notice).step()) return std::nullopt;
    return NoticeMark{query.integer(0), static_cast<int>(query.integer(1))};
}

void State::setNoticeMark(std::int64_t accountId, std::string_view notice, const NoticeMark& mark) {
    std::lock_guard lock(mutex);
    Statement(db, "INSERT OR REPLACE INTO notices (account_id, notice, day, count) VALUES (?, ?, ?, ?)")
        .bind(accountId, notice, mark.day, mark.count)
        .run();
}

// Credits a purchase once for each token. False means a negative amount, a token that was seen
// before or an unknown account, and in these cases nothing is kept. Amounts of zero are accepted
// and still use up the token.
bool State::creditPurchase(std::int64_t accountId, std::string_view token, std::string_view productId,
                           std::int64_t paid, std::int64_t free) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    Statement known(db, "SELECT 1 FROM purchases WHERE token = ?");
    if (paid < 0 || free < 0 || known.bind(token).step()) {
        transaction.rollback();
        return false;
    }
    Statement(db, "INSERT INTO purchases (token, account_id, product_id) VALUES (?, ?, ?)")
        .bind(token, accountId, productId)
        .run();
    Statement(db, "UPDATE accounts SET paid_coins = paid_coins + ?, free_coins = free_coins + ? WHERE id = ?")
        .bind(paid, free, accountId)
        .run();
    // No changed row means that there is no such account. The rollback then also removes the
    // purchase row, so the token is not used up by a purchase that credited nobody. The count
    // belongs to the latest statement, so no other write may come between the update and this
    // test.
    if (sqlite3_changes(db) == 1) return true;
    transaction.rollback();
    return false;
}

// Spends paid coins first and free coins for the rest. The result is the paid part, so 0 is a
// success, for a price of 0 or one met by free coins alone; an empty result means a negative
// price, an unknown account or too few coins together.
std::optional<std::int64_t> State::charge(std::int64_t accountId, std::int64_t price) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    Statement query(db, "SELECT paid_coins, free_coins FROM accounts WHERE id = ?");
    if (price < 0 || !query.bind(accountId).step() || query.integer(0) + query.integer(1) < price) {
        transaction.rollback();
        return std::nullopt;
    }
    // With 30 paid and 100 free coins, a price of 50 takes 30 paid and 20 free, adds 30 to
    // spent_paid and returns 30. The check of the sum above keeps the free balance from falling
    // below zero.
    const auto paid = std::min(price, query.integer(0));
    Statement(db,
              "UPDATE accounts SET paid_coins = paid_coins - ?, free_coins = free_coins - ?,"
              " spent_paid = spent_paid + ? WHERE id = ?")
        .bind(paid, price - paid, paid, accountId)
        .run();
    return paid;
}

std::map<int, int> State::tickets(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    // A count that has come down to zero keeps its row, so the condition is what leaves it out of
    // the result.
    Statement query(db, "SELECT ticket_id, count FROM tickets WHERE account_id = ? AND count > 0");
    query.bind(accountId);
    std::map<int, int> counts;
    while (query.step()) counts[static_cast<int>(query.integer(0))] = static_cast<int>(query.integer(1));
    return counts;
}

bool State::addTickets(std::int64_t accountId, int ticketId, int count) {
    // An expiry of 0 stands for tickets that do not expire. The lock is taken in the method
    // called, not here.
    return addLimitedTickets(accountId, ticketId, count, 0);
}

// The tickets table holds the total of a kind, and ticket_limits says how many of these expire and
// when. A positive count adds to the total and, with an expiry, to the stack of that moment. A
// negative count takes tickets, from the stacks first. If more are taken than are held, nothing
// changes and the result is false.
bool State::addLimitedTickets(std::int64_t accountId, int ticketId, int count, std::int64_t expiresMs) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    Statement query(db, "SELECT count FROM tickets WHERE account_id = ? AND ticket_id = ?");
    // This is a 64-bit value, so the sum with the count cannot overflow an int.
    const auto held = query.bind(accountId, ticketId).step() ? query.integer(0) : 0;
    if (held + count < 0) {
        transaction.rollback();
        return false;
    }
    Statement(db, "INSERT OR REPLACE INTO tickets (account_id, ticket_id, count) VALUES (?, ?, ?)")
        .bind(accountId, ticketId, held + count)
        .run();
    // Tickets taken away skip this, whatever expiry is passed. Two grants with the same expiry
    // share one stack: 2 and then 3 give a stack of 5.
    if (count > 0 && expiresMs > 0) {
        Statement(db,
                  "INSERT INTO ticket_limits (account_id, ticket_id, expires_ms, count) VALUES (?, ?, ?, ?)"
                  " ON CONFLICT DO UPDATE SET count = count + excluded.count")
            .bind(accountId, ticketId, expiresMs, count)
            .run();
    }
    // A ticket that is used is the one that would expire first.
    for (auto taken = count < 0 ? -static_cast<std::int64_t>(count) : 0; taken > 0;) {
        // Asked anew in each round, because the round before has deleted or reduced the stack it
        // found. Say 5 tickets are held, with stacks of 2 and 1, and 4 are used: the rounds take
        // 2, then 1, and the third finds no stack.
        Statement soonest(db,
                          "SELECT expires_ms, count FROM ticket_limits WHERE account_id = ? AND ticket_id = ?"
                          " ORDER BY expires_ms LIMIT 1");
        // The rest comes from tickets without an expiry. They have no row to reduce, and the total
        // above already accounts for them.
        if (!soonest.bind(accountId, ticketId).step()) break;
        const auto expires = soonest.integer(0);
        const auto stack = soonest.integer(1);
        // With a stack of 3 and 2 still to take, the part is 2 and the stack stays with 1. A stack
        // that is used up is deleted, so that the next round finds the one after it.
        const auto part = std::min(stack, taken);
        if (part == stack)
            Statement(db,
                      "DELETE FROM ticket_limits WHERE account_id = ? AND ticket_id = ? AND expires_ms = ?")
                .bind(accountId, ticketId, expires)
                .run();
        else
            Statement(db,
                      "UPDATE ticket_limits SET count = count - ? WHERE account_id = ? AND ticket_id = ?"
                      " AND expires_ms = ?")
                .bind(part, accountId, ticketId, expires)
                .run();
        taken -= part;
    }
    return true;
}

void State::dropExpiredTickets(std::int64_t accountId, std::int64_t nowMs) {
    std::lock_guard lock(mutex);
    // Every crane packet asks; a write, and its sync, only when something has expired.
    if (!Statement(db, "SELECT 1 FROM ticket_limits WHERE account_id = ? AND expires_ms <= ? LIMIT 1")
             .bind(accountId, nowMs)
             .step())
        return;
    Transaction transaction(db);
    // Sums the expired stacks by ticket, so each total is reduced once. A stack whose expiry
    // equals the present moment counts as expired. With 5 held and expired stacks of 2 and 1, 2
    // remain; MAX() stops at zero should the stacks say more than is held.
    Statement expired(
        db,
        "SELECT ticket_id, SUM(count) FROM ticket_limits WHERE account_id = ? AND expires_ms <= ?"
        " GROUP BY ticket_id");
    expired.bind(accountId, nowMs);
    while (expired.step())
        Statement(db, "UPDATE tickets SET count = MAX(0, count - ?) WHERE account_id = ? AND ticket_id = ?")
            .bind(expired.integer(1), accountId, expired.integer(0))
            .run();
    // Has to follow the loop, which still reads these rows. Leaving them would take the same
    // tickets off the total again at the next call.
    Statement(db, "DELETE FROM ticket_limits WHERE account_id = ? AND expires_ms <= ?")
        .bind(accountId, nowMs)
        .run();
}

// Splits the totals into stacks by expiry, with the tickets that do not expire last and marked 0.
// Five held with stacks of 2 and 1 come out as 2, 1 and 2. It does not look at the clock, so call
// dropExpiredTickets() first if expired tickets must not be listed.
std::vector<TicketStack> State::ticketStacks(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    // Starts as the full totals; the loop below takes off what the stacks claim, and what is left
    // does not expire.
    std::map<int, std::int64_t> unlimited;
    Statement held(db, "SELECT ticket_id, count FROM tickets WHERE account_id = ? AND count > 0");
    held.bind(accountId);
    while (held.step()) unlimited[static_cast<int>(held.integer(0))] = held.integer(1);
    std::vector<TicketStack> stacks;
    Statement limited(db,
                      "SELECT ticket_id, expires_ms, count FROM ticket_limits WHERE account_id = ?"
                      " ORDER BY expires_ms, ticket_id");
    limited.bind(accountId);
    while (limited.step()) {
        const auto id = static_cast<int>(limited.integer(0));
        // Never more than is held, whatever the stacks say.
        const auto count = std::min(limited.integer(2), unlimited[id]);
        // Also covers a stack whose ticket is not held at all: the lookup above has then created
        // an entry of 0, which the last loop skips too.
        if (count <= 0) continue;
        unlimited[id] -= count;
        stacks.push_back({id, limited.integer(1), static_cast<int>(count)});
    }
    for (const auto& [id, count] : unlimited)
        if (count > 0) stacks.push_back({id, 0, static_cast<int>(count)});
    return stacks;
}

std::map<int, int> State::craneItems(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT item_id, count FROM crane_items WHERE account_id = ? AND count > 0");
    query.bind(accountId);
    std::map<int, int> counts;
    while (query.step()) counts[static_cast<int>(query.integer(0))] = static_cast<int>(query.integer(1));
    return counts;
}

// A negative count takes items away. Taking more than are held changes nothing and gives false;
// taking exactly what is held leaves a row with 0, which craneItems() leaves out.
bool State::addCraneItems(std::int64_t accountId, int itemId, int count) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    Statement query(db, "SELECT count FROM crane_items WHERE account_id = ? AND item_id = ?");
    const auto held = query.bind(accountId, itemId).step() ? query.integer(0) : 0;
    if (held + count < 0) {
        transaction.rollback();
        return false;
    }
    Statement(db, "INSERT OR REPLACE INTO crane_items (account_id, item_id, count) VALUES (?, ?, ?)")
        .bind(accountId, itemId, held + count)
        .run();
    return true;
}

bool State::inTutorial(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    // The row itself is the mark: an account is in the tutorial as long as it has one. Setting the
    // same state twice is therefore harmless.
    Statement query(db, "SELECT 1 FROM tutorial_accounts WHERE account_id = ?");
    return query.bind(accountId).step();
}

void State::setInTutorial(std::int64_t accountId, bool on) {
    std::lock_guard lock(mutex);
    if (on)
        Statement(db, "INSERT OR IGNORE INTO tutorial_accounts (account_id) VALUES (?)")
            .bind(accountId)
            .run();
    else
        Statement(db, "DELETE FROM tutorial_accounts WHERE account_id = ?").bind(accountId).run();
}

void State::seedStock(std::int64_t prizeId, int count) {
    std::lock_guard lock(mutex);
    // Sets the count only for a prize that has no row yet, so seeding at each start does not
    // refill what has been won. Use setStock() to overwrite a count.
    Statement(db, "INSERT OR IGNORE INTO stock (prize_id, count) VALUES (?, ?)").bind(prizeId, count).run();
}

int State::stock(std::int64_t prizeId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT count FROM stock WHERE prize_id = ?");
    return query.bind(prizeId).step() ? static_cast<int>(query.integer(0)) : 0;
}

void State::setStock(std::int64_t prizeId, int count) {
    std::lock_guard lock(mutex);
    Statement(db, "INSERT OR REPLACE INTO stock (prize_id, count) VALUES (?, ?)").bind(prizeId, count).run();
}

bool State::takeStock(std::int64_t prizeId) {
    std::lock_guard lock(mutex);
    // Test and decrement are one statement, so of two players after the last prize only one gets
    // true. An empty stock and an unknown prize both match no row and give false.
    Statement(db, "UPDATE stock SET count = count - 1 WHERE prize_id = ? AND count > 0").bind(prizeId).run();
    return sqlite3_changes(db) == 1;
}

std::int64_t State::startPlay(std::int64_t accountId, std::int64_t serviceId, int state) {
    std::lock_guard lock(mutex);
    Statement(db, "INSERT INTO plays (account_id, service_id, state) VALUES (?, ?, ?)")
        .bind(accountId, serviceId, state)
        .run();
    // Read under the same lock as the insert; otherwise the number could belong to a row that
    // another thread has just added.
    return sqlite3_last_insert_rowid(db);
}

std::optional<Play> State::runningPlay(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    // Should more than one play of the account be running, the newest counts.
    return findPlay(db, "WHERE account_id = ? AND running = 1 ORDER BY id DESC LIMIT 1", accountId);
}

std::optional<Play> State::play(std::int64_t playId) {
    std::lock_guard lock(mutex);
    return findPlay(db, "WHERE id = ?", playId);
}

// Writes back what changes during a play. The account, the service and the replay are not written,
// so changes to those fields of the object are lost. A play whose id is unknown is ignored.
void State::savePlay(const Play& play) {
    std::lock_guard lock(mutex);
    Statement(
        db, "UPDATE plays SET state = ?, credits = ?, running = ?, deadline_ms = ?, detail = ? WHERE id = ?")
        .bind(play.state, play.credits, play.running ? 1 : 0, play.deadlineMs, ByteView(play.detail), play.id)
        .run();
}

int State::playCount(std::int64_t accountId, std::int64_t serviceId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT count(*) FROM plays WHERE account_id = ? AND service_id = ?");
    // A count without grouping gives one row even when nothing matches, so the result of step()
    // needs no test. Ended plays count as well.
    query.bind(accountId, serviceId).step();
    return static_cast<int>(query.integer(0));
}

std::vector<Play> State::runningPlays(std::int64_t serviceId) {
    std::lock_guard lock(mutex);
    const auto sql = fmt::format("SELECT {} FROM plays WHERE service_id = ? AND running = 1", PLAY_COLUMNS);
    Statement query(db, sql.c_str());
    query.bind(serviceId);
    std::vector<Play> plays;
    while (query.step()) plays.push_back(readPlay(query));
    return plays;
}

void State::updatePlay(std::int64_t playId, int state, int credits) {
    std::lock_guard lock(mutex);
    // Leaves the running mark, the deadline and the detail as they are; savePlay() replaces those
    // too.
    Statement(db, "UPDATE plays SET state = ?, credits = ? WHERE id = ?").bind(state, credits, playId).run();
}

void State::endPlay(std::int64_t playId) {
    std::lock_guard lock(mutex);
    // The row stays, because the play counts, the scores and the replay are read from it later.
    Statement(db, "UPDATE plays SET running = 0 WHERE id = ?").bind(playId).run();
}

int State::playCount(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT count(*) FROM plays WHERE account_id = ?");
    query.bind(accountId).step();
    return static_cast<int>(query.integer(0));
}

void State::setReplay(std::int64_t playId, ByteView replay) {
    std::lock_guard lock(mutex);
    Statement(db, "UPDATE plays SET replay = ? WHERE id = ?").bind(replay, playId).run();
}

Bytes State::replay(std::int64_t playId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT replay FROM plays WHERE id = ?");
    // An unknown play gives empty bytes rather than an error.
    return query.bind(playId).step() ? query.blob(0) : Bytes();
}

bool State::startPlayLog(std::int64_t playId, std::int64_t startedMs, ByteView head) {
    std::lock_guard lock(mutex);
    Statement(db, "INSERT OR IGNORE INTO play_logs (play_id, started_ms, head) VALUES (?, ?, ?)")
        .bind(playId, startedMs, head)
        .run();
    // True only for the call that created the log. A later call for the same play leaves the first
    // start time and head in place and gives false.
    return sqlite3_changes(db) > 0;
}

std::optional<std::int64_t> State::playLogStart(std::int64_t playId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT started_ms FROM play_logs WHERE play_id = ?");
    if (!query.bind(playId).step()) return std::nullopt;
    return query.integer(0);
}

void State::addPlayLogAction(std::int64_t playId, int credit, ByteView body) {
    std::lock_guard lock(mutex);
    // Numbers the actions of a play from 1, in the order in which they arrive: after number 3
    // comes 4. The number is worked out inside the insert. For a play whose log was not started,
    // the last condition yields no row and the action is dropped silently, so startPlayLog() must
    // come first.
    Statement(db,
              "INSERT INTO play_log_actions (play_id, seq, credit, body) SELECT ?, "
              "coalesce((SELECT max(seq) FROM play_log_actions WHERE play_id = ?), 0) + 1, ?, ? "
              "WHERE EXISTS (SELECT 1 FROM play_logs WHERE play_id = ?)")
        .bind(playId, playId, credit, body, playId)
        .run();
}

int State::playLogActionCount(std::int64_t playId, int credit) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT count(*) FROM play_log_actions WHERE play_id = ? AND credit = ?");
    query.bind(playId, credit).step();
    return static_cast<int>(query.integer(0));
}

// Reads the head and the actions under one lock, so no action is added through this object between
// the two queries. A log without actions gives a record with an empty list; nothing is returned
// only when the log was not started.
std::optional<PlayLogRecord> State::playLog(std::int64_t playId) {
    std::lock_guard lock(mutex);
    Statement head(db, "SELECT started_ms, head FROM play_logs WHERE play_id = ?");
    if (!head.bind(playId).step()) return std::nullopt;
    PlayLogRecord record;
    record.startedMs = head.integer(0);
    record.head = head.blob(1);
    Statement actions(db, "SELECT credit, body FROM play_log_actions WHERE play_id = ? ORDER BY seq");
    actions.bind(playId);
    while (actions.step()) record.actions.push_back({static_cast<int>(actions.integer(0)), actions.blob(1)});
    return record;
}

std::string State::inviteCode(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Transaction transaction(db);
    Statement known(db, "SELECT code FROM invite_codes WHERE account_id = ?");
    // An account keeps its first code. This test also matters for the loop below: an account that
    // had a code already would have its insert ignored each time, and the loop would not end.
    if (known.bind(accountId).step()) return known.text(0);
    // A code that another account holds already is drawn again.
    for (;;) {
        const auto code = newInviteCode();
        Statement(db, "INSERT OR IGNORE INTO invite_codes (account_id, code) VALUES (?, ?)")
            .bind(accountId, std::string_view(code))
            .run();
        // No changed row means that the insert was ignored because the code is taken.
        if (sqlite3_changes(db) == 1) return code;
    }
}

std::optional<std::int64_t> State::accountOfInviteCode(std::string_view code) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT account_id FROM invite_codes WHERE code = ?");
    if (!query.bind(code).step()) return std::nullopt;
    return query.integer(0);
}

// The first inviter of an account stays: a second invitation is ignored and gives false, so the
// caller can tell whether this call made the link.
bool State::addInvitation(std::int64_t accountId, std::int64_t inviterId) {
    std::lock_guard lock(mutex);
    Statement(db, "INSERT OR IGNORE INTO invitations (account_id, inviter_id) VALUES (?, ?)")
        .bind(accountId, inviterId)
        .run();
    return sqlite3_changes(db) == 1;
}

std::optional<std::int64_t> State::inviterOf(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT inviter_id FROM invitations WHERE account_id = ?");
    if (!query.bind(accountId).step()) return std::nullopt;
    return query.integer(0);
}

std::vector<Score> State::creditScores() {
    std::lock_guard lock(mutex);
    // Adds up the credits of an account's plays, running and ended: plays with 3 and 2 credits
    // give 5 points. Accounts without plays drop out in the join, those with a sum of 0 in the
    // last condition.
    return readScores(db,
                      "SELECT accounts.id, nickname, sum(credits) AS points FROM accounts JOIN plays ON "
                      "plays.account_id = accounts.id GROUP BY accounts.id HAVING points > 0");
}

std::vector<Score> State::playScores() {
    std::lock_guard lock(mutex);
    // Each play counts as one point, whatever its credits. The join leaves only accounts with at
    // least one play, so no test for zero is needed.
    return readScores(db,
                      "SELECT accounts.id, nickname, count(*) AS points FROM accounts JOIN plays ON "
                      "plays.account_id = accounts.id GROUP BY accounts.id");
}

int State::settingVersion() {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT value FROM settings WHERE name = 'setting_version'");
    // The default from the constructor applies until setSettingVersion() has stored a value; from
    // then on the stored one wins, also after a restart with another default.
    return query.step() ? static_cast<int>(query.integer(0)) : defaultSettingVersion;
}

void State::setSettingVersion(int version) {
    std::lock_guard lock(mutex);
    Statement(db, "INSERT OR REPLACE INTO settings (name, value) VALUES ('setting_version', ?)")
        .bind(version)
        .run();
}

}  // namespace zubrix::devserver
