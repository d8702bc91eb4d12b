// SPDX-License-Identifier: GPL-3.0-or-later
// orvik-gendict: the benchmark's generated dictionary is valid, the same on every run, and
// looks like the headwords it stands in for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dictionary/dictionary.h"
#include "dictionary/entry_parser.h"
#include "mkdict_support.h"

namespace {

// Runs the built generator twice with the same count in separate directories, compares the index
// and text bytes, has orvik-mkdict check one result, then walks its entries slot by slot. In the
// walk ReadHeadword comes before ReadEntryText, which takes no slot and so depends on the entry
// reached before it. Bad or absent counts have to end in exit code 2.
int RunGendict(const std::vector<wxString>& arguments) {
    std::vector<wxString> command{BuiltTool("orvik-gendict")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command).exitCode;
}

TEST(GeneratedDictionary, IsValidRepeatableAndEnglishLike) {
    ScratchDir dir;
    ASSERT_EQ(RunGendict({dir.File("a"), "3000"}), 0);
    ASSERT_EQ(RunGendict({dir.File("b"), "3000"}), 0);
    for (const char* file : {"en_bg.index", "en_bg.txt"}) {
        EXPECT_EQ(ReadBytes(dir.File("a/") + file), ReadBytes(dir.File("b/") + file)) << file;
    }
    EXPECT_EQ(RunMkdict({"--check", dir.File("a/en_bg.index")}).exitCode, 0);

    Dictionary dictionary(dir.File("a/en_bg.index"));
    // One more than the 3000 asked for. The loop covers slots 0 to 2999, so the last slot is not
    // held to the word rules.
    ASSERT_EQ(dictionary.Count(), 3001u);
    size_t phrases = 0;
    for (std::int32_t slot = 0; slot < 3000; ++slot) {
        const wxString headword = dictionary.ReadHeadword(slot);
        const WordList words(headword);
        ASSERT_FALSE(words.words.empty());
        phrases += words.words.size() > 1;
        for (const wxString& w : words.words) {
            EXPECT_GE(w.length(), 3u) << headword;
            EXPECT_LE(w.length(), 15u) << headword;
        }
        // Every entry has a translation after its part-of-speech label.
        EntryRecord record;
        EntryParser(record).ParseEntry(dictionary.ReadEntryText());
        ASSERT_FALSE(record.senseTexts.empty()) << headword;
        for (const wxString& sense : record.senseTexts) {
            const WordList senseWords(sense);
            // Two words are the least that hold both a label and a translation; a label alone
            // would give one.
            EXPECT_GE(senseWords.words.size(), 2u) << sense;
        }
        ASSERT_TRUE(dictionary.Find(headword)) << headword;
    }
    // About one headword in ten is a phrase.
    EXPECT_GT(phrases, 150u);
    // A tenth of 3000 is 300, well inside the two exclusive bounds.
    EXPECT_LT(phrases, 500u);
}

TEST(GeneratedDictionary, RejectsABadCount) {
    ScratchDir dir;
    // "12x" begins with a valid number, so it is refused only if the whole argument has to be
    // digits.
    for (const char* count : {"0", "-5", "12x", ""}) {
        EXPECT_EQ(RunGendict({dir.File("x"), count}), 2) << count;
    }
    EXPECT_EQ(RunGendict({dir.File("x")}), 2);
}

}  // namespace
