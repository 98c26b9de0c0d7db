#include "devserver/Transaction.h"

#include <exception>

#include <sqlite3.h>

#include "devserver/Statement.h"

namespace zubrix::devserver {

Transaction::Transaction(sqlite3* db) : db(db) {
    Statement::execute(db, "BEGIN IMMEDIATE");
}

// NOLINTNEXTLINE(bugprone-exception-escape): a failed commit must reach the caller.
Transaction::~Transaction() noexcept(false) {
    if (std::uncaught_exceptions() > 0 || rolledBack) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        Statement::execute(db, "COMMIT");
    }
}

}  // namespace zubrix::devserver
