// SPDX-License-Identifier: GPL-3.0-or-later
// The words the user looked up and the ones they marked as favourites, kept in one SQLite file
// that survives restarts. Every change is one transaction (the file is in WAL mode), so a crash
// or a kill leaves either the old or the new state. Only the running copy of the program opens
// it: the single-instance lock already keeps a second writer away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SqliteStatement;

// The store's file name in the user's data directory ($XDG_DATA_HOME/orvik).
extern const char kHistoryFileName[];

// One word as it was shown. Texts are UTF-8.
struct HistoryRecord {
    std::string word;        // the text looked up
    std::string headword;    // the entry that answered it; empty when none did
    std::string dictionary;  // the name of the dictionary that answered
    std::string sentence;    // the captured text around the word, when there was one
    std::int64_t time = 0;   // seconds since the epoch
};

struct HistoryItem {
    std::int64_t id = 0;  // the row, for removing it
    HistoryRecord record;
};

class HistoryStore {
  public:
    static constexpr std::size_t kDefaultLimit = 10000;
    // The longest sentence kept, in characters (code points); a longer one is cut.
    static constexpr std::size_t kSentenceLimit = 200;

    // Opens the store at path, creating it when there is none. A file that is not a readable
    // store of this program is renamed aside (path + ".damaged-" + the time) and a fresh store
    // started in its place; `notice` then says so, in words for the user. Null only when no
    // store can be made at all (the reason in `notice`).
    static std::unique_ptr<HistoryStore> Open(const std::string& path, std::size_t limit,
                                              std::string* notice);
    // The store at path for reading only, as a second program may while the running copy writes
    // it: nothing is created, trimmed or set aside. Null, with the reason in `notice`, when
    // there is no readable store.
    static std::unique_ptr<HistoryStore> OpenForReading(const std::string& path,
                                                        std::string* notice);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The most words history keeps (at least 1); when it is lowered, the oldest go at once.
    bool SetLimit(std::size_t limit);
    std::size_t Limit() const { return m_limit; }
    // While off, Record keeps nothing; what is kept stays.
    void SetRecording(bool on) { m_recording = on; }
    bool IsRecording() const { return m_recording; }

    // Keeps the word as the newest one; a word already kept moves up, with the new details.
    // The oldest words beyond the limit go in the same transaction.
    bool Record(HistoryRecord record);
    // The newest `count` words of history, newest first.
    std::vector<HistoryItem> History(std::size_t count = SIZE_MAX);
    std::size_t HistorySize();
    bool RemoveFromHistory(std::int64_t id);
    bool ClearHistory();

    // Marks the word (a word already marked moves up, with the new details) or unmarks it.
    bool SetFavourite(const HistoryRecord& record, bool on);
    bool IsFavourite(const std::string& word);
    std::vector<HistoryItem> Favourites();
    bool RemoveFavourite(std::int64_t id);

    // The latest thing that went wrong, for the user; a damaged store found while running is
    // set aside like one found at start. Empty when nothing did. Taken once.
    std::string TakeNotice();

  private:
    HistoryStore() = default;
    // Opens m_path, setting a damaged file aside; false when no store can be made.
    bool OpenFile(std::string* notice);
    // Runs change() in one transaction; false, rolled back, when anything in it failed. A
    // damaged file is set aside and a fresh store started.
    template <typename Change>
    bool InTransaction(Change change);
    void HandleError(int result);
    bool TrimHistory();
    std::vector<HistoryItem> ReadItems(SqliteStatement& statement);

    // The open file and its prepared statements.
    struct Connection;
    std::string m_path;
    std::size_t m_limit = kDefaultLimit;
    bool m_recording = true;
    bool m_readOnly = false;
    std::string m_notice;
    std::unique_ptr<Connection> m_connection;
};

// The text cut to at most `limit` code points, never inside a UTF-8 sequence; invalid UTF-8
// bytes are each counted as one.
std::string CutToCharacters(const std::string& text, std::size_t limit);
