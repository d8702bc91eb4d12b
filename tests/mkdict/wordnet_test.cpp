// SPDX-License-Identifier: GPL-3.0-or-later
// WordNet's database as a dictionary of English definitions: the committed excerpt in WordNet's
// own data/index format through orvik-mkdict, entry by entry.
#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/filefn.h>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_info.h"
#include "mkdict/wordnet_source.h"
#include "mkdict_support.h"

namespace {

TEST(WordNetConversion, EachWordGetsItsSensesWithPartOfSpeechAndSynonyms) {
    ScratchDir dir;
    const wxString index = dir.File("wordnet.index");
    const ToolRun run = RunMkdict({"--wordnet", FixturePath("wordnet"), index});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const struct {
        const char* word;
        const char* entry;
    } cases[] = {
        // The synset's other lemmas, spaces for underscores; senses in WordNet's order.
        {"anyway",
         "anyway\n1. (adv.) used to indicate that a statement explains or supports a previous "
         "statement [syn: anyhow, in any case]\n2. (adv.) in any way whatsoever; \"get it done "
         "anyway you can\" [syn: anyhow]\n"},
        {"diatribe", "diatribe\n(n.) thunderous verbal attack [syn: fulmination]\n"},
        {"tirade", "tirade\n(n.) a speech of violent denunciation [syn: philippic, broadside]\n"},
        // No other lemma: no list.
        {"fulminate", "fulminate\n(v.) criticize or denounce vehemently\n"},
        // An adjective's syntactic marker is not part of the word.
        {"ready to hand",
         "ready to hand\n(adj.) easy to reach; \"found a handy spot for the can opener\" [syn: "
         "handy]\n"},
        {"whitethorn", "whitethorn\n(n.) thorny Eurasian shrub [syn: may, Crataegus laevigata]\n"},
        // The gloss's reserved characters are kept visible.
        {"fulminantly", "fulminantly\n(adv.) &amp; &lt;with&gt; markup\n"},
    };
    Dictionary dictionary(index);
    ASSERT_TRUE(dictionary.IsOpen());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        wxString entry;
        ASSERT_EQ(dictionary.LookupEntry(c.word, entry), LookupFound);
        entry.Replace("\r\n", "\n");
        EXPECT_EQ(entry, wxString::FromUTF8(c.entry));
    }

    const DictionaryInfo info = ReadDictionaryInfo(index);
    EXPECT_EQ(info.name, "WordNet 3.0");
    EXPECT_EQ(info.languages, "en-en");
}

TEST(WordNetConversion, ANameAndACommonWordStayTwoEntries) {
    // "May" the month and "may" the shrub are spelt apart in WordNet.
    std::vector<SourceEntry> entries;
    WordNetSource reader;
    wxString error;
    ASSERT_TRUE(reader.Load(FixturePath("wordnet"), entries, error)) << error;
    EXPECT_TRUE(reader.Problems().empty());
    std::vector<wxString> may;
    for (const SourceEntry& e : entries) {
        if (e.headword.CmpNoCase("may") == 0) may.push_back(e.headword + ": " + e.senses[0].text);
    }
    EXPECT_EQ(may, (std::vector<wxString>{
                       "May: the month following April and preceding June",
                       "may: thorny Eurasian shrub [syn: whitethorn, Crataegus laevigata]"}));
}

TEST(WordNetConversion, DamagedFilesAreReportedNotFatal) {
    ScratchDir dir;
    for (const char* part : {"noun", "verb", "adj", "adv"}) {
        WriteBytes(dir.File(wxString("data.") + part), "");
        WriteBytes(dir.File(wxString("index.") + part), "");
    }
    WriteBytes(dir.File("data.noun"),
               "00000001 03 n 02 only_one_word 0\n"  // two words promised, one given
               "00000002 03 n zz word 0 000 | bad count\n"
               "00000003 03 n 01 fine 0 000 | a fine gloss\n");
    WriteBytes(dir.File("index.noun"),
               "fine n 1 0 1 0 00000003\n"
               "lost n 1 0 1 0 99999999\n"  // no such synset
               "short n 9 0\n"
               "huge n 1 999999999999 1 0 00000003\n");
    std::vector<SourceEntry> entries;
    WordNetSource reader;
    wxString error;
    ASSERT_TRUE(reader.Load(dir.Path(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].headword, "fine");
    EXPECT_EQ(reader.Problems().size(), 5u) << wxJoin(reader.Problems(), '\n');

    wxRemoveFile(dir.File("index.adv"));
    EXPECT_FALSE(reader.Load(dir.Path(), entries, error));
    EXPECT_EQ(error, "Cannot open " + dir.File("index.adv") + ".");
}

}  // namespace
