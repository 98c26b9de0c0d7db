#pragma once

struct sqlite3;

namespace zubrix::devserver {

// Commits at the end of its scope, or rolls back when left by an exception or by rollback(). A commit that
// fails throws from the end of the scope, so that the caller hears that nothing was kept.
class Transaction {
public:
    explicit Transaction(sqlite3* db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() noexcept(false);

    void rollback() { rolledBack = true; }

private:
    sqlite3* db;
    bool rolledBack = false;
};

}  // namespace zubrix::devserver
