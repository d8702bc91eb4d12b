// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "sqlite_handles.h"

// Keeps words, each with its headword, dictionary, sentence and time, in the history and
// favourites tables of one SQLite file. Both ways of opening go through OpenFile, which checks the
// file and, when it may write, moves a damaged one aside and starts anew. Changes run in
// InTransaction, which commits them whole or rolls them back and hands failures to HandleError;
// queries step their prepared statements directly. Without a connection, changes return false and
// queries come back empty. Messages about later failures wait in m_notice until TakeNotice
// collects them.
const char kHistoryFileName[] = "history.sqlite";

namespace {

// Raised whenever the tables change, so that an older or foreign file is recognised.
const int kSchemaVersion = 1;

// Run on every writable opening, hence IF NOT EXISTS. AUTOINCREMENT never gives an id out twice,
// so a higher id means a later insertion, and the ordering and trimming rely on that. UNIQUE on
// word is why a word's old row is deleted before it is inserted again.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS history("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, word TEXT NOT NULL UNIQUE, headword TEXT NOT NULL,"
    " dictionary TEXT NOT NULL, sentence TEXT NOT NULL, time INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS favourites("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, word TEXT NOT NULL UNIQUE, headword TEXT NOT NULL,"
    " dictionary TEXT NOT NULL, sentence TEXT NOT NULL, time INTEGER NOT NULL);";

bool IsDamage(int result) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = result & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

struct HistoryStore::Connection {
    // Declared first, so that it is closed after the statements below are finalized.
    SqliteDb db;
    SqliteStatement begin, commit, rollback;
    SqliteStatement removeWord, insert, trim;
    SqliteStatement history, historySize, removeHistory, clearHistory;
    SqliteStatement removeFavouriteWord, insertFavourite, isFavourite, favourites, removeFavourite;

    // Every statement prepared; false when the file's tables are not the ones expected.
    bool Prepare() {
        sqlite3* d = db.get();
        // IMMEDIATE takes the write lock at the start, so a file that stays busy fails here,
        // before anything has been changed.
        begin = SqliteStatement(d, "BEGIN IMMEDIATE");
        commit = SqliteStatement(d, "COMMIT");
        rollback = SqliteStatement(d, "ROLLBACK");
        removeWord = SqliteStatement(d, "DELETE FROM history WHERE word = ?1");
        insert = SqliteStatement(d,
                                 "INSERT INTO history(word, headword, dictionary, sentence, time)"
                                 " VALUES(?1, ?2, ?3, ?4, ?5)");
        // The id of the oldest word to keep is the limit-th from the newest.
        trim = SqliteStatement(d,
                               "DELETE FROM history WHERE id <"
                               " (SELECT id FROM history ORDER BY id DESC LIMIT 1 OFFSET ?1 - 1)");
        history = SqliteStatement(d,
                                  "SELECT id, word, headword, dictionary, sentence, time"
                                  " FROM history ORDER BY id DESC LIMIT ?1");
        historySize = SqliteStatement(d, "SELECT count(*) FROM history");
        removeHistory = SqliteStatement(d, "DELETE FROM history WHERE id = ?1");
        clearHistory = SqliteStatement(d, "DELETE FROM history");
        removeFavouriteWord = SqliteStatement(d, "DELETE FROM favourites WHERE word = ?1");
        insertFavourite =
            SqliteStatement(d,
                            "INSERT INTO favourites(word, headword, dictionary, sentence, time)"
                            " VALUES(?1, ?2, ?3, ?4, ?5)");
        isFavourite = SqliteStatement(d, "SELECT 1 FROM favourites WHERE word = ?1");
        favourites = SqliteStatement(d,
                                     "SELECT id, word, headword, dictionary, sentence, time"
                                     " FROM favourites ORDER BY id DESC");
        removeFavourite = SqliteStatement(d, "DELETE FROM favourites WHERE id = ?1");
        // Preparing resolves table and column names, so a file whose tables lack them is found out
        // now and not at the first use.
        for (const SqliteStatement* s :
             {&begin, &commit, &rollback, &removeWord, &insert, &trim, &history, &historySize,
              &removeHistory, &clearHistory, &removeFavouriteWord, &insertFavourite, &isFavourite,
              &favourites, &removeFavourite})
            if (!s->Ok()) return false;
        return true;
    }
};

std::unique_ptr<HistoryStore> HistoryStore::Open(const std::string& path, std::size_t limit,
                                                 std::string* notice) {
    std::unique_ptr<HistoryStore> store(new HistoryStore());
    store->m_path = path;
    // A limit of 0 counts as 1, which keeps the trim statement's offset, limit less one, from
    // going negative.
    store->m_limit = limit > 0 ? limit : 1;
    std::string message;
    if (!store->OpenFile(&message)) store.reset();
    // A message does not mean failure: a store that replaced a damaged file is returned together
    // with one.
    if (notice) *notice = message;
    // The file may hold more words than this run's limit allows.
    if (store) store->TrimHistory();
    return store;
}

std::unique_ptr<HistoryStore> HistoryStore::OpenForReading(const std::string& path,
                                                           std::string* notice) {
    std::unique_ptr<HistoryStore> store(new HistoryStore());
    store->m_path = path;
    store->m_readOnly = true;
    // Record returns at once with this off; the other changes are refused by InTransaction because
    // of m_readOnly.
    store->m_recording = false;
    std::string message;
    if (!store->OpenFile(&message)) store.reset();
    if (notice) *notice = message;
    return store;
}

// Defined here, where Connection is complete; a unique_ptr cannot delete an incomplete type.
HistoryStore::~HistoryStore() = default;

namespace {

// Opens and checks the file at path: SQLite's own integrity check, then this program's tables.
// The result code of the first thing that failed, or SQLITE_OK.
int OpenChecked(const std::string& path, bool readOnly, SqliteDb& db) {
    sqlite3* raw = nullptr;
    int result = sqlite3_open_v2(
        path.c_str(), &raw,
        readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it has to be closed, so it
    // is owned before the result is looked at.
    db.reset(raw);
    if (result != SQLITE_OK) return result;
    // Waits up to a second for another connection's lock before reporting the file as busy.
    sqlite3_busy_timeout(raw, 1000);
    if (readOnly) {
        SqliteStatement version(raw, "PRAGMA user_version");
        if (version.Step() != SQLITE_ROW) return sqlite3_errcode(raw);
        // Nothing can be created here, so the version must match exactly; 0, which the writable
        // path takes for a new file, is refused.
        return version.Integer(0) == kSchemaVersion ? SQLITE_OK : SQLITE_NOTADB;
    }
    // WAL: a commit appends to the log without waiting for the disk (synchronous NORMAL), and a
    // crash still leaves the last whole transaction.
    if ((result = RunSql(raw, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return result;
    if ((result = RunSql(raw, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return result;
    {
        SqliteStatement check(raw, "PRAGMA quick_check");
        if (!check.Ok()) return sqlite3_errcode(raw);
        if ((result = check.Step()) != SQLITE_ROW) return result;
        // The check reports damage as text in its rows while the step itself succeeds, so the text
        // is turned into an error code here.
        if (check.Text(0) != "ok") return SQLITE_CORRUPT;
    }
    {
        SqliteStatement version(raw, "PRAGMA user_version");
        if (version.Step() != SQLITE_ROW) return sqlite3_errcode(raw);
        const std::int64_t found = version.Integer(0);
        // A new file has user_version 0. Any other foreign number becomes SQLITE_NOTADB, which
        // IsDamage accepts, so OpenFile sets such a file aside instead of writing into it.
        if (found != 0 && found != kSchemaVersion) return SQLITE_NOTADB;
    }
    if ((result = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return result;
    return RunSql(raw, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

}  // namespace

bool HistoryStore::OpenFile(std::string* notice) {
    m_connection = std::make_unique<Connection>();
    int result = OpenChecked(m_path, m_readOnly, m_connection->db);
    // Unexpected tables are treated as damage, so that a writable file is set aside and replaced.
    if (result == SQLITE_OK && !m_connection->Prepare()) result = SQLITE_NOTADB;
    if (result == SQLITE_OK) return true;
    // Closes the file before it may be renamed. The messages use sqlite3_errstr, which needs only
    // the code and no open connection.
    m_connection.reset();
    if (m_readOnly) {
        if (notice)
            *notice = FileExists(m_path) ? "The history file " + m_path + " cannot be read (" +
                                               sqlite3_errstr(result) + ")."
                                         : "There is no history file " + m_path + " yet.";
        return false;
    }
    // Only damage justifies moving the file. A lock, a missing permission or a full disk says
    // nothing against its contents, so it stays where it is.
    if (!IsDamage(result) || !FileExists(m_path)) {
        if (notice)
            *notice = "The history file " + m_path + " cannot be opened (" +
                      sqlite3_errstr(result) + "); words are not kept in this run.";
        return false;
    }
    const std::string aside = m_path + ".damaged-" + std::to_string(std::time(nullptr));
    if (std::rename(m_path.c_str(), aside.c_str()) != 0) {
        if (notice)
            *notice = "The history file " + m_path +
                      " is damaged and cannot be moved aside; words are not kept in this run.";
        return false;
    }
    // The log and index files belong to the damaged file and would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = m_path + suffix;
        // The suffix goes after the new name, as in "history.sqlite.damaged-N-wal", because SQLite
        // looks for a log under the database's name plus the suffix.
        if (FileExists(companion)) std::rename(companion.c_str(), (aside + suffix).c_str());
    }
    m_connection = std::make_unique<Connection>();
    // Read-only stores have returned above, so this opening may create the file.
    result = OpenChecked(m_path, false, m_connection->db);
    if (result != SQLITE_OK || !m_connection->Prepare()) {
        m_connection.reset();
        if (notice)
            *notice = "The history file " + m_path +
                      " was damaged and no new one can be made; words are not kept in this run.";
        return false;
    }
    if (notice)
        *notice = "The history file was damaged; it was kept as " + aside +
                  " and a new, empty history started.";
    return true;
}

// Runs change between BEGIN and COMMIT. The callable gets the connection and must return SQLITE_OK
// on success, not SQLITE_DONE; any other value rolls everything back and makes the result false.
template <typename Change>
bool HistoryStore::InTransaction(Change change) {
    if (!m_connection || m_readOnly) return false;
    Connection& c = *m_connection;
    int result = c.begin.Step();
    c.begin.Reset();
    if (result != SQLITE_DONE) {
        HandleError(result);
        return false;
    }
    result = change(c);
    if (result == SQLITE_OK) {
        // A commit can fail too, and then falls through to the rollback like a failed change.
        result = c.commit.Step();
        c.commit.Reset();
        if (result == SQLITE_DONE) return true;
    }
    // Has to come before HandleError, which may destroy the connection that c refers to. Its own
    // result is ignored: after some errors SQLite has already rolled back, and this statement then
    // fails harmlessly.
    c.rollback.Step();
    c.rollback.Reset();
    HandleError(result);
    return false;
}

// Leaves a notice, and for damage to a writable file also reopens it through OpenFile. The change
// that failed is not repeated. m_connection may be a new object or null afterwards, so callers
// must not touch a statement they took from it before.
void HistoryStore::HandleError(int result) {
    if (!IsDamage(result) || m_readOnly) {
        m_notice = std::string("The history could not be saved: ") + sqlite3_errstr(result) + ".";
        return;
    }
    m_connection.reset();
    std::string notice;
    OpenFile(&notice);
    m_notice = notice;
}

namespace {

// Runs a statement that returns no rows; SQLITE_OK or the error.
int Run(SqliteStatement& statement) {
    const int result = statement.Step();
    // A statement has to be reset before it can be bound and run again.
    statement.Reset();
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

void BindRecord(SqliteStatement& statement, const HistoryRecord& record) {
    statement.Bind(1, record.word);
    statement.Bind(2, record.headword);
    statement.Bind(3, record.dictionary);
    // Limits the stored sentence by characters, not bytes, so that a letter of several bytes is
    // not split.
    statement.Bind(4, CutToCharacters(record.sentence, HistoryStore::kSentenceLimit));
    statement.Bind(5, record.time);
}

}  // namespace

bool HistoryStore::SetLimit(std::size_t limit) {
    // The new limit holds for later recordings even when trimming now fails.
    m_limit = limit > 0 ? limit : 1;
    return TrimHistory();
}

bool HistoryStore::TrimHistory() {
    return InTransaction([this](Connection& c) {
        // With limit 3 and ids 9, 7, 4 and 2, the statement skips two rows, finds 4 and deletes
        // only 2. With fewer rows than the limit the inner query gives NULL, the comparison is
        // never true and nothing is deleted.
        c.trim.Bind(1, static_cast<std::int64_t>(m_limit));
        return Run(c.trim);
    });
}

bool HistoryStore::Record(HistoryRecord record) {
    if (!m_recording || record.word.empty()) return false;
    return InTransaction([&](Connection& c) {
        // Deleting and inserting, rather than updating, gives a repeated word a new highest id and
        // so makes it the newest. Should the insertion fail, the rollback brings the old row back.
        c.removeWord.Bind(1, record.word);
        int result = Run(c.removeWord);
        if (result != SQLITE_OK) return result;
        BindRecord(c.insert, record);
        if ((result = Run(c.insert)) != SQLITE_OK) return result;
        c.trim.Bind(1, static_cast<std::int64_t>(m_limit));
        return Run(c.trim);
    });
}

std::vector<HistoryItem> HistoryStore::ReadItems(SqliteStatement& statement) {
    std::vector<HistoryItem> items;
    int result;
    while ((result = statement.Step()) == SQLITE_ROW) {
        HistoryItem item;
        item.id = statement.Integer(0);
        item.record.word = statement.Text(1);
        item.record.headword = statement.Text(2);
        item.record.dictionary = statement.Text(3);
        item.record.sentence = statement.Text(4);
        item.record.time = statement.Integer(5);
        items.push_back(std::move(item));
    }
    // Reset comes first because HandleError may destroy the connection that owns this statement.
    // After an error the rows read so far are still returned.
    statement.Reset();
    if (result != SQLITE_DONE) HandleError(result);
    return items;
}

std::vector<HistoryItem> HistoryStore::History(std::size_t count) {
    if (!m_connection) return {};
    SqliteStatement& statement = m_connection->history;
    // SQLite takes a negative LIMIT as no limit, so a count too large for 64 signed bits becomes
    // -1.
    statement.Bind(1, count > static_cast<std::size_t>(INT64_MAX)
                          ? std::int64_t{-1}
                          : static_cast<std::int64_t>(count));
    return ReadItems(statement);
}

std::size_t HistoryStore::HistorySize() {
    if (!m_connection) return 0;
    SqliteStatement& statement = m_connection->historySize;
    const std::size_t size =
        statement.Step() == SQLITE_ROW ? static_cast<std::size_t>(statement.Integer(0)) : 0;
    // Only one row was fetched, so the statement is still active; without a reset it would keep
    // its read of the file open.
    statement.Reset();
    return size;
}

bool HistoryStore::RemoveFromHistory(std::int64_t id) {
    // An id that is not there deletes no rows, which still counts as success. The same holds for
    // RemoveFavourite.
    return InTransaction([id](Connection& c) {
        c.removeHistory.Bind(1, id);
        return Run(c.removeHistory);
    });
}

bool HistoryStore::ClearHistory() {
    return InTransaction([](Connection& c) { return Run(c.clearHistory); });
}

bool HistoryStore::SetFavourite(const HistoryRecord& record, bool on) {
    if (record.word.empty()) return false;
    return InTransaction([&](Connection& c) {
        c.removeFavouriteWord.Bind(1, record.word);
        int result = Run(c.removeFavouriteWord);
        // Switching off ends after the deletion. Switching on twice replaces the row, with a new
        // id, instead of breaking the UNIQUE rule.
        if (result != SQLITE_OK || !on) return result;
        BindRecord(c.insertFavourite, record);
        return Run(c.insertFavourite);
    });
}

bool HistoryStore::IsFavourite(const std::string& word) {
    if (!m_connection) return false;
    SqliteStatement& statement = m_connection->isFavourite;
    statement.Bind(1, word);
    // An error while stepping also reads as not a favourite and leaves no notice.
    const bool found = statement.Step() == SQLITE_ROW;
    statement.Reset();
    return found;
}

std::vector<HistoryItem> HistoryStore::Favourites() {
    if (!m_connection) return {};
    return ReadItems(m_connection->favourites);
}

bool HistoryStore::RemoveFavourite(std::int64_t id) {
    return InTransaction([id](Connection& c) {
        c.removeFavourite.Bind(1, id);
        return Run(c.removeFavourite);
    });
}

std::string HistoryStore::TakeNotice() {
    std::string notice;
    // Swapping with an empty string hands each notice out once.
    notice.swap(m_notice);
    return notice;
}

std::string CutToCharacters(const std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tested at the start of a character, so the cut falls between two. With limit 2, the
        // bytes 61 C3 B1 62 are cut at index 3, after the two-byte letter.
        if (characters == limit) return text.substr(0, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence length; a stray continuation byte, 0x80 to 0xBF, falls
        // to the last case and counts as one character.
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
        // A sequence cut short or broken counts its lead byte alone.
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                // In E2 82 41 the third byte does not continue the sequence, so E2 counts alone
                // and the scan goes on at 82. The step is at least one byte, so the loop ends on
                // any input.
                length = 1;
                break;
            }
        i += length;
        ++characters;
    }
    return text;
}
