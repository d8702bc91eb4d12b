// SPDX-License-Identifier: GPL-3.0-or-later
#include "sqlite_handles.h"

void SqliteCloser::operator()(sqlite3* db) const {
    // The v2 close waits for statements that are still open on the connection, so a connection may
    // be released before its statements.
    sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // When sql cannot be prepared, m_statement stays null: Ok() is then false and Step() answers
    // SQLITE_MISUSE.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
        m_statement.reset(statement);
    else
        sqlite3_finalize(statement);
}

void SqliteStatement::Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so text may be destroyed before Step() runs.
    sqlite3_bind_text(m_statement.get(), index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_statement.get(), index, value);
}

int SqliteStatement::Step() {
    return m_statement ? sqlite3_step(m_statement.get()) : SQLITE_MISUSE;
}

std::string SqliteStatement::Text(int column) const {
    const auto* text =
        reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
    // The size is asked for after the text, because the conversion to UTF-8 can change it. An SQL
    // NULL becomes an empty string.
    return text ? std::string(text, sqlite3_column_bytes(m_statement.get(), column))
                : std::string();
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(m_statement.get(), column);
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement.get());
    // A reset alone would keep the old values bound.
    sqlite3_clear_bindings(m_statement.get());
}

int RunSql(sqlite3* db, const char* sql) {
    SqliteStatement statement(db, sql);
    if (!statement.Ok()) return sqlite3_errcode(db);
    int result;
    while ((result = statement.Step()) == SQLITE_ROW) {
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}
