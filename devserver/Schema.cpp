#include "devserver/Schema.h"

#include <fmt/format.h>

#include "devserver/Statement.h"

namespace zubrix::devserver {
namespace {

// Version 1 of the tables; each later version is a step after it.
constexpr const char* SCHEMA = R"(
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    nickname TEXT NOT NULL,
    country_id INTEGER NOT NULL DEFAULT 0,
    paid_coins INTEGER NOT NULL DEFAULT 0 CHECK (paid_coins >= 0),
    free_coins INTEGER NOT NULL DEFAULT 0 CHECK (free_coins >= 0),
    disabled INTEGER NOT NULL DEFAULT 0,
    push_bits INTEGER NOT NULL DEFAULT 3, -- every switch on
    push_categories INTEGER NOT NULL DEFAULT -1,
    mail TEXT UNIQUE,
    password_hash TEXT
);
CREATE TABLE devices (
    uiid TEXT PRIMARY KEY,
    account_id INTEGER REFERENCES accounts(id),
    platform INTEGER NOT NULL,
    model TEXT NOT NULL
);
CREATE INDEX devices_by_account ON devices(account_id);
CREATE TABLE tickets (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    ticket_id INTEGER NOT NULL,
    count INTEGER NOT NULL CHECK (count >= 0),
    PRIMARY KEY (account_id, ticket_id)
);
CREATE TABLE stock (
    prize_id INTEGER PRIMARY KEY,
    count INTEGER NOT NULL CHECK (count >= 0)
);
CREATE TABLE plays (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    service_id INTEGER NOT NULL,
    state INTEGER NOT NULL,
    credits INTEGER NOT NULL DEFAULT 0,
    running INTEGER NOT NULL DEFAULT 1,
    replay BLOB
);
CREATE INDEX plays_by_account ON plays(account_id, running);
CREATE TABLE settings (
    name TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);
)";

// Version 2: the play rules' own record and deadline, spending that unlocks discounts, in-crane items.
constexpr const char* SCHEMA_STEP_2 = R"(
ALTER TABLE plays ADD COLUMN deadline_ms INTEGER NOT NULL DEFAULT 0;
ALTER TABLE plays ADD COLUMN detail BLOB;
CREATE INDEX plays_by_service ON plays(service_id, running);
ALTER TABLE accounts ADD COLUMN spent_paid INTEGER NOT NULL DEFAULT 0;
CREATE TABLE crane_items (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    item_id INTEGER NOT NULL,
    count INTEGER NOT NULL CHECK (count >= 0),
    PRIMARY KEY (account_id, item_id)
);
)";
// Version 3: gifts that wait until the client has shown them, and what each account was given when.
constexpr const char* SCHEMA_STEP_3 = R"(
CREATE TABLE gifts (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    kind INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    count INTEGER NOT NULL CHECK (count > 0),
    message TEXT NOT NULL DEFAULT '',
    bonus_id INTEGER NOT NULL DEFAULT 0, -- 0 for a present
    prize_index INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX gifts_by_account ON gifts(account_id);
CREATE TABLE notices (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    notice TEXT NOT NULL,
    day INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (account_id, notice)
);
)";
// Version 4: the purchases credited, by their one-time token, so that none is credited twice.
constexpr const char* SCHEMA_STEP_4 = R"(
CREATE TABLE purchases (
    token TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    product_id TEXT NOT NULL
);
)";
// Version 5: the accounts still in their first-play tutorial; an account without a row has left it (or
// was made before the tutorial existed).
constexpr const char* SCHEMA_STEP_5 = R"(
CREATE TABLE tutorial_accounts (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id)
);
)";
// Version 6: how far each account has come in its missions, and the mission prizes among the gifts.
constexpr const char* SCHEMA_STEP_6 = R"(
CREATE TABLE missions (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    mission_id INTEGER NOT NULL,
    period INTEGER NOT NULL,
    progress INTEGER NOT NULL, -- -1 once cleared
    PRIMARY KEY (account_id, mission_id)
);
ALTER TABLE gifts ADD COLUMN mission_id INTEGER NOT NULL DEFAULT 0; -- 0 for a present or a bonus
ALTER TABLE gifts ADD COLUMN group_id INTEGER NOT NULL DEFAULT 0;
)";
// Version 8: the part of a ticket count that expires, in stacks that share a deadline of the server's clock.
// What `tickets` holds beyond the stacks has no limit.
constexpr const char* SCHEMA_STEP_8 = R"(
CREATE TABLE ticket_limits (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    ticket_id INTEGER NOT NULL,
    expires_ms INTEGER NOT NULL,
    count INTEGER NOT NULL CHECK (count > 0),
    PRIMARY KEY (account_id, ticket_id, expires_ms)
);
)";
// Version 9: each account's invitation code, and the code that an account entered.
constexpr const char* SCHEMA_STEP_9 = R"(
CREATE TABLE invite_codes (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    code TEXT NOT NULL UNIQUE
);
CREATE TABLE invitations (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    inviter_id INTEGER NOT NULL REFERENCES accounts(id)
);
)";
// Version 10: the play logs, recorded from the first credit of a play on. The head holds the field as the
// first credit found it, the actions what happened after, each in the form that the log carries it.
constexpr const char* SCHEMA_STEP_10 = R"(
CREATE TABLE play_logs (
    play_id INTEGER PRIMARY KEY REFERENCES plays(id),
    started_ms INTEGER NOT NULL,
    head BLOB NOT NULL
);
CREATE TABLE play_log_actions (
    play_id INTEGER NOT NULL REFERENCES play_logs(play_id),
    seq INTEGER NOT NULL,
    credit INTEGER NOT NULL CHECK (credit >= 0),
    body BLOB NOT NULL,
    PRIMARY KEY (play_id, seq)
);
)";
// Version 11: what each account's device last reported of its own services: the push token and the
// install-attribution id.
constexpr const char* SCHEMA_STEP_11 = R"(
CREATE TABLE device_reports (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    push_token TEXT,
    attribution_id TEXT
);
)";
// Version 12: the sessions that entrance logins open, which outlive a restart of the server.
constexpr const char* SCHEMA_STEP_12 = R"(
CREATE TABLE sessions (
    id TEXT PRIMARY KEY,
    key BLOB NOT NULL,
    uiid TEXT NOT NULL,
    language TEXT NOT NULL
);
)";
constexpr int SCHEMA_VERSION = 12;

}  // namespace

void Schema::migrate(sqlite3* db) {
    Statement version(db, "PRAGMA user_version");
    version.step();
    const auto from = version.integer(0);
    if (from < 1) Statement::execute(db, SCHEMA);
    if (from < 2) Statement::execute(db, SCHEMA_STEP_2);
    if (from < 3) Statement::execute(db, SCHEMA_STEP_3);
    if (from < 4) Statement::execute(db, SCHEMA_STEP_4);
    if (from < 5) Statement::execute(db, SCHEMA_STEP_5);
    if (from < 6) Statement::execute(db, SCHEMA_STEP_6);
    if (from < 8) Statement::execute(db, SCHEMA_STEP_8);
    if (from < 9) Statement::execute(db, SCHEMA_STEP_9);
    if (from < 10) Statement::execute(db, SCHEMA_STEP_10);
    if (from < 11) Statement::execute(db, SCHEMA_STEP_11);
    if (from < 12) Statement::execute(db, SCHEMA_STEP_12);
    if (from < SCHEMA_VERSION)
        Statement::execute(db, fmt::format("PRAGMA user_version = {}", SCHEMA_VERSION).c_str());
}

}  // namespace zubrix::devserver
