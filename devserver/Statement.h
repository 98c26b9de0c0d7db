#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zubrix::devserver {

// One prepared statement of the state's database; its values are bound in order of the "?" in the text.
// Every failure throws std::runtime_error with the database's message.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Runs statements that take no values, and drops their rows.
    static void execute(sqlite3* db, const char* sql);

    template <class... Values> Statement& bind(const Values&... values) {
        int index = 0;
        (bindOne(++index, values), ...);
        return *this;
    }

    // True while a row is there to read.
    bool step();
    void run() { step(); }

    std::int64_t integer(int column) const;
    bool isNull(int column) const;
    std::string text(int column) const;
    Bytes blob(int column) const;

private:
    [[noreturn]] void fail() const;

    template <std::integral Integer> void bindOne(int index, Integer value) {
        bindInteger(index, static_cast<std::int64_t>(value));
    }
    void bindInteger(int index, std::int64_t value);
    void bindOne(int index, std::string_view value);
    void bindOne(int index, ByteView value);
    void check(int result) const;

    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace zubrix::devserver
