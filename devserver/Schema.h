#pragma once

struct sqlite3;

namespace zubrix::devserver {

// The tables of the state: version 1, and a step to each later version.
class Schema {
public:
    // Brings the database from the version it records to the current one, inside the caller's transaction.
    static void migrate(sqlite3* db);
};

}  // namespace zubrix::devserver
