// SPDX-License-Identifier: GPL-3.0-or-later
// The history store through its interface: what it keeps, in which order, up to which limit,
// across a restart, and what becomes of a damaged file.
#include "history/history_store.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

// Drives a HistoryStore on a real SQLite file in a temporary directory and checks the lists it
// hands back. Stores that must open without complaint come from the fixture's Open, which fails
// the test on any notice; tests that expect a notice call HistoryStore::Open or OpenForReading
// directly. A restart is played by destroying the store and opening the same path again. Word
// gives records the same time unless told otherwise, so the expected newest-first order follows
// the order of the calls, not the time field.
HistoryRecord Word(const std::string& word, std::int64_t time = 1) {
    return HistoryRecord{word, word, "en-bg", "", time};
}

// Keeps the order of the items, so one comparison with a literal list checks both which words were
// kept and how they are sorted.
std::vector<std::string> Words(const std::vector<HistoryItem>& items) {
    std::vector<std::string> words;
    for (const HistoryItem& item : items) words.push_back(item.record.word);
    return words;
}

// Skips names that start with a dot, which covers "." and ".." too. A directory that cannot be
// opened gives an empty list, and the names come in whatever order readdir yields.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

class HistoryStoreTest : public ::testing::Test {
  protected:
    // The checks here do not stop the test: after a failed opening the caller still receives a
    // null pointer, so a test that goes on to use the store asserts it first where that matters.
    std::unique_ptr<HistoryStore> Open(std::size_t limit = HistoryStore::kDefaultLimit) {
        std::string notice;
        auto store = HistoryStore::Open(m_path, limit, &notice);
        EXPECT_TRUE(store) << notice;
        EXPECT_EQ(notice, "");
        return store;
    }
    // Must stay declared before m_path, whose initialiser calls it: members are initialised in
    // declaration order. The framework builds a new fixture for each test, so no test sees
    // another's file.
    TempDir m_dir;
    std::string m_path = m_dir.Utf8Path() + "/" + kHistoryFileName;
};

TEST_F(HistoryStoreTest, KeepsEachWordOnceNewestFirstAcrossARestart) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->Record({"house", "house", "en-bg", "The house is red.", 10}));
        EXPECT_TRUE(store->Record(Word("tree", 11)));
        // A second showing of a word already kept. It must not add a fourth entry but move "house"
        // ahead of "tree", which was recorded in between.
        EXPECT_TRUE(store->Record({"house", "house", "en-bg", "", 12}));
        EXPECT_TRUE(store->Record({"вода", "water", "bg-en", "", 13}));
    }
    // The block above has destroyed the first store, so what is read from here on can only have
    // come from the file.
    auto store = Open();
    ASSERT_TRUE(store);
    const auto items = store->History();
    EXPECT_EQ(Words(items), (std::vector<std::string>{"вода", "house", "tree"}));
    // The later showing's details replace the earlier ones.
    EXPECT_EQ(items[1].record.time, 12);
    // An empty sentence overwrites "The house is red." as well; the earlier one is not kept as a
    // fallback.
    EXPECT_EQ(items[1].record.sentence, "");
    EXPECT_EQ(items[0].record.headword, "water");
    EXPECT_EQ(items[0].record.dictionary, "bg-en");
    EXPECT_EQ(Words(store->History(2)), (std::vector<std::string>{"вода", "house"}));
}

TEST_F(HistoryStoreTest, NeverGrowsPastItsLimit) {
    struct Case {
        std::size_t limit;
        int recorded;
        // Newest first. With limit 3 and 7 recorded, the loop records w0 to w6 and the store drops
        // w0 to w3, leaving w6, w5, w4.
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {3, 2, {"w1", "w0"}},
        {3, 3, {"w2", "w1", "w0"}},
        {3, 7, {"w6", "w5", "w4"}},
        {1, 4, {"w3"}},
        // Nothing is no limit: the store keeps at least the newest word.
        {0, 2, {"w1"}},
    };
    for (const Case& c : cases) {
        // The previous case's store is already destroyed at the end of its loop body. Without
        // removing its file, its words would be counted towards this case's limit.
        std::remove(m_path.c_str());
        auto store = Open(c.limit);
        ASSERT_TRUE(store);
        for (int i = 0; i < c.recorded; ++i) store->Record(Word("w" + std::to_string(i)));
        EXPECT_EQ(Words(store->History()), c.kept) << "limit " << c.limit;
        EXPECT_EQ(store->HistorySize(), c.kept.size());
    }
}

TEST_F(HistoryStoreTest, ALowerLimitDropsTheOldestAtOnceAndAtOpening) {
    {
        auto store = Open(10);
        for (int i = 0; i < 6; ++i) store->Record(Word("w" + std::to_string(i)));
        // Takes effect on what is already stored, without waiting for the next Record: six words
        // become four and w1 and w0 go.
        EXPECT_TRUE(store->SetLimit(4));
        EXPECT_EQ(Words(store->History()), (std::vector<std::string>{"w5", "w4", "w3", "w2"}));
    }
    // Four words are in the file and the limit is now 2, so opening alone has to trim w3 and w2;
    // nothing is recorded before the list is read.
    auto store = Open(2);
    EXPECT_EQ(Words(store->History()), (std::vector<std::string>{"w5", "w4"}));
}

TEST_F(HistoryStoreTest, SwitchedOffKeepsNothingNewAndClearEmptiesHistoryOnly) {
    auto store = Open();
    store->Record(Word("before"));
    store->SetFavourite(Word("star"), true);
    store->SetRecording(false);
    // While recording is off the call reports false and leaves the list alone, so a false result
    // here does not mean a storage error.
    EXPECT_FALSE(store->Record(Word("while off")));
    EXPECT_EQ(Words(store->History()), std::vector<std::string>{"before"});
    // Marking is the user's own act and works while history is off.
    EXPECT_TRUE(store->SetFavourite(Word("marked while off"), true));

    EXPECT_TRUE(store->ClearHistory());
    EXPECT_TRUE(store->History().empty());
    // Both marks survive the clearing, the later one first, though the two records carry the same
    // time.
    EXPECT_EQ(Words(store->Favourites()), (std::vector<std::string>{"marked while off", "star"}));
    // Closed before the file is opened again, to show that the clearing reached the file and not
    // just this store's view of it.
    store.reset();
    EXPECT_TRUE(Open()->History().empty());
}

TEST_F(HistoryStoreTest, FavouritesAreMarkedUnmarkedAndRemoved) {
    auto store = Open();
    store->SetFavourite(Word("a"), true);
    store->SetFavourite(Word("b"), true);
    // Marking "a" again makes no second entry but brings it to the front: marked in the order a,
    // b, a, the list reads a, b.
    store->SetFavourite(Word("a", 5), true);
    EXPECT_EQ(Words(store->Favourites()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(store->IsFavourite("b"));
    store->SetFavourite(Word("b"), false);
    EXPECT_FALSE(store->IsFavourite("b"));
    // Removal goes by the id of a listed item, not by the word. "b" was unmarked above, so
    // position 0 is "a" and the list ends up empty.
    EXPECT_TRUE(store->RemoveFavourite(store->Favourites().at(0).id));
    EXPECT_TRUE(store->Favourites().empty());

    store->Record(Word("x"));
    store->Record(Word("y"));
    // Position 1 is the older word, "x". Taking the id from a fresh listing matters, since
    // positions shift as words are recorded.
    EXPECT_TRUE(store->RemoveFromHistory(store->History().at(1).id));
    EXPECT_EQ(Words(store->History()), std::vector<std::string>{"y"});
}

TEST_F(HistoryStoreTest, SentencesAreCutToTwoHundredCharactersNotBytes) {
    auto store = Open();
    std::string cyrillic;
    // The letter takes two bytes in UTF-8, so this makes 250 characters in 500 bytes. A limit
    // counted in bytes would keep 100 letters instead of 200.
    for (int i = 0; i < 250; ++i) cyrillic += "ж";
    store->Record({"ж", "", "", cyrillic, 1});
    const std::string kept = store->History().at(0).record.sentence;
    EXPECT_EQ(kept.size(), 400u);  // 200 two-byte letters
    EXPECT_EQ(kept, cyrillic.substr(0, 400));
}

TEST(CutToCharacters, NeverSplitsASequence) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string cut;
    };
    // A multi-byte sequence counts as one character: "a😀b" cut to 2 keeps 1 + 4 bytes. Bytes that
    // cannot start a sequence count one each, so \xff\xfe uses up a limit of 2 and the "a" is
    // dropped. The literals are split before "a" because it is a hex digit and would be read as
    // part of the escape.
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"жзи", 2, "жз"},
        {"a😀b", 2, "a😀"},
        {"\xff\xfe"
         "a",
         2, "\xff\xfe"},
        {"ж", 0, ""},
        // A lead byte whose sequence is cut short counts alone.
        {"\xd0"
         "a",
         1, "\xd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(CutToCharacters(c.text, c.limit), c.cut) << c.text;
}

TEST_F(HistoryStoreTest, ADamagedFileIsSetAsideAndAFreshStoreStarted) {
    struct Case {
        const char* name;
        std::string contents;
    };
    // Builds a 100-byte SQLite header that is right just in its first 16 bytes: 15 characters and
    // the NUL, which has to be pushed separately because a string made from a literal stops there,
    // then 84 filler bytes.
    std::string truncatedHeader = "SQLite format 3";
    truncatedHeader.push_back('\0');
    truncatedHeader += std::string(84, '\x07');
    const Case cases[] = {
        {"text", "this is no database at all\n"},
        {"header then garbage", truncatedHeader + std::string(8192, '\xab')},
    };
    for (const Case& c : cases) {
        // Clears files set aside by the previous case too; otherwise one of those could satisfy
        // the search for this case's damaged copy below.
        for (const std::string& name : FilesIn(m_dir.Utf8Path()))
            std::remove((m_dir.Utf8Path() + "/" + name).c_str());
        { std::ofstream(m_path, std::ios::binary) << c.contents; }
        std::string notice;
        auto store = HistoryStore::Open(m_path, 100, &notice);
        ASSERT_TRUE(store) << c.name << ": " << notice;
        EXPECT_NE(notice.find("damaged"), std::string::npos) << c.name << ": " << notice;
        EXPECT_TRUE(store->Record(Word("fresh"))) << c.name;
        EXPECT_EQ(Words(store->History()), std::vector<std::string>{"fresh"});
        // The damaged file is still there, as it was, under the name the notice gives.
        bool keptAside = false;
        // Looks for the renamed original by its prefix. SQLite's -wal and -shm companions may
        // carry the same prefix, and they do not hold the contents being compared.
        for (const std::string& name : FilesIn(m_dir.Utf8Path()))
            if (name.rfind(std::string(kHistoryFileName) + ".damaged-", 0) == 0 &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
                std::ifstream in(m_dir.Utf8Path() + "/" + name, std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(bytes, c.contents) << c.name;
                EXPECT_NE(notice.find(name), std::string::npos) << notice;
                keptAside = true;
            }
        EXPECT_TRUE(keptAside) << c.name;
    }
}

TEST_F(HistoryStoreTest, DamageInsideTheFileIsFoundByTheCheckAtOpening) {
    auto store = Open();
    for (int i = 0; i < 50; ++i) store->Record(Word("word" + std::to_string(i)));
    store.reset();
    // The pages after the header overwritten: SQLite's check finds the damage.
    {
        // Opening for both reading and writing keeps the existing contents; opening for writing
        // alone would truncate the file and test something else.
        std::fstream file(m_path, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone, so the file still begins
        // with a valid header and the damage shows only when later pages are read.
        file.seekp(4096);
        file << std::string(8192, '\x5a');
    }
    std::string notice;
    store = HistoryStore::Open(m_path, 100, &notice);
    ASSERT_TRUE(store);
    EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
    // None of the 50 words is carried over: the replacement store starts empty.
    EXPECT_TRUE(store->History().empty());
}

TEST_F(HistoryStoreTest, ADirectoryThatCannotHoldAStoreGivesNoneAndSaysWhy) {
    std::string notice;
    auto store = HistoryStore::Open(m_dir.Utf8Path() + "/missing/dir/history.sqlite", 10, &notice);
    EXPECT_FALSE(store);
    EXPECT_NE(notice.find("cannot be opened"), std::string::npos) << notice;
}

TEST_F(HistoryStoreTest, AReaderSeesWhatTheWriterCommittedAndChangesNothing) {
    std::string notice;
    // A reader does not create the file it fails to find, which the empty directory listing below
    // confirms.
    EXPECT_FALSE(HistoryStore::OpenForReading(m_path, &notice));
    EXPECT_NE(notice.find("no history file"), std::string::npos) << notice;
    EXPECT_TRUE(FilesIn(m_dir.Utf8Path()).empty());

    auto writer = Open(2);
    writer->Record(Word("one"));
    writer->SetFavourite(Word("star"), true);
    auto reader = HistoryStore::OpenForReading(m_path, &notice);
    ASSERT_TRUE(reader) << notice;
    // Recorded after the reader was opened, yet expected in its next listing: the reader queries
    // the file again instead of keeping a snapshot from its opening.
    writer->Record(Word("two"));
    EXPECT_EQ(Words(reader->History()), (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(Words(reader->Favourites()), std::vector<std::string>{"star"});
    EXPECT_FALSE(reader->SetFavourite(Word("more"), true));
    EXPECT_FALSE(reader->ClearHistory());
    // Still two words, so the reader's refused ClearHistory had no effect behind its false result.
    EXPECT_EQ(writer->HistorySize(), 2u);

    // A damaged file is only reported to a reader: setting it aside is the writer's business.
    // The writer closes last, folding its log into the file as the running copy does at exit.
    reader.reset();
    writer.reset();
    { std::ofstream(m_path, std::ios::binary | std::ios::trunc) << "garbage, not a store"; }
    EXPECT_FALSE(HistoryStore::OpenForReading(m_path, &notice));
    EXPECT_NE(notice.find("cannot be read"), std::string::npos) << notice;
    // One file means that the reader neither renamed the damaged one nor left a new store or log
    // beside it.
    EXPECT_EQ(FilesIn(m_dir.Utf8Path()).size(), 1u);
}

TEST_F(HistoryStoreTest, ADatabaseOfOtherTablesIsSetAsideNotMixedIn) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // Both are sound SQLite databases, so an integrity check would pass them. The second shows
    // that a table with the name "history" is not enough when its columns differ.
    const Case cases[] = {
        {"a later version of the tables", "PRAGMA user_version = 7"},
        {"another program's tables", "CREATE TABLE history(x); PRAGMA user_version = 1"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : FilesIn(m_dir.Utf8Path()))
            std::remove((m_dir.Utf8Path() + "/" + name).c_str());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
        // Does not stop the test on failure, so the connection is still closed below before the
        // store opens the same file.
        EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        sqlite3_close(db);
        std::string notice;
        auto store = HistoryStore::Open(m_path, 10, &notice);
        ASSERT_TRUE(store) << c.name;
        EXPECT_NE(notice.find("damaged"), std::string::npos) << c.name << ": " << notice;
        EXPECT_TRUE(store->Record(Word("fresh"))) << c.name;
    }
}

}  // namespace
