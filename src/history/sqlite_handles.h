// SPDX-License-Identifier: GPL-3.0-or-later
// SQLite's connection and statement handles, owned so that they close themselves.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;

// One prepared statement, reset after every run so that it can be run again.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    // Prepares sql on db; Ok() tells whether it could be.
    SqliteStatement(sqlite3* db, const char* sql);

    bool Ok() const { return m_statement != nullptr; }
    void Bind(int index, const std::string& text);
    void Bind(int index, std::int64_t value);
    // One step: SQLITE_ROW, SQLITE_DONE or the error.
    int Step();
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;
    // Ready for the next run, bindings cleared.
    void Reset();

  private:
    std::unique_ptr<sqlite3_stmt, SqliteFinalizer> m_statement;
};

// A statement run once to its end, for one with no result rows; the SQLite result code.
int RunSql(sqlite3* db, const char* sql);
