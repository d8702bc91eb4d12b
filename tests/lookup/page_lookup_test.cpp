// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup layer over a shelf of three tiny dictionaries: two English-Bulgarian ones (the
// installed one and a user's) and an English-English one in WordNet's form, looked up the way
// a reader's text comes: accents, capitals, inflections, British spellings, words only one
// dictionary has, words none has.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary_files.h"
#include "lookup/lookup.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace {

const char kFreeDictName[] = "FreeDict English-Bulgarian";
const char kOwnName[] = "My words";
const char kWordNetName[] = "WordNet 3.0";

// Writes one dictionary of the shelf as <dir>/<id>.index and .txt, its companions and its
// description.
void WriteShelfDictionary(const wxString& dir, const wxString& id, const wxString& name,
                          const wxString& languages, std::vector<EntryLines> entries) {
    TempDir scratch;
    SortEntries(entries);
    const wxString written = WriteDictionary(scratch.Path(), entries);
    const wxString index = dir + "/" + id + ".index";
    ASSERT_TRUE(wxRenameFile(written, index));
    ASSERT_TRUE(wxRenameFile(TextPathForIndex(written), TextPathForIndex(index)));
    WriteCompanions(index);
    WriteBytes(
        dir + "/" + id + ".info",
        ("name=" + name + "\nlanguages=" + languages + "\nlicence=for the tests\n").utf8_string());
}

class ShelfFixture {
  public:
    ShelfFixture() {
        WriteShelfDictionary(installed.Path() + "/dictionaries", "en_bg", kFreeDictName, "en-bg",
                             {{"bill", "1. сметка"},
                              {"Bill", "1. Бил (име)"},
                              {"may", "1. мога"},
                              {"May", "1. май (месец)"},
                              {"naive", "1. наивен"},
                              {"nave", "1. кораб (на църква)"},
                              {"cafe", "1. кафене"},
                              {"honor", "1. чест"},
                              {"color", "1. цвят"},
                              {"center", "1. център"},
                              {"realize", "1. осъзнавам"},
                              {"travel", "1. пътувам"},
                              {"tirade", "1. тирада"},
                              {"look", "1. гледам"},
                              {"house", "1. къща"}});
        WriteShelfDictionary(
            user.Path() + "/dictionaries", "mine", kOwnName, "en-bg",
            {{"house", "1. дом"}, {"look", "1. поглед"}, {"teleport", "1. телепортирам"}});
        WriteShelfDictionary(
            installed.Path() + "/dictionaries", "wordnet", kWordNetName, "en-en",
            {{"diatribe", "1. (n.) a thunderous verbal attack [syn: tirade, philippic]"},
             {"house", "1. (n.) a dwelling that serves as living quarters [syn: home]"},
             {"anyway", "1. (adv.) used to indicate that a statement explains [syn: anyhow]"}});
    }

    Lookup Open(const wxString& storedOrder = wxString()) const {
        return OpenReadersLookup(installed.Path(), user.Path(), storedOrder);
    }

  private:
    struct Dirs {
        explicit Dirs(TempDir& dir) { wxFileName::Mkdir(dir.Path() + "/dictionaries"); }
    };
    TempDir installed;
    TempDir user;
    Dirs installedDirs{installed};
    Dirs userDirs{user};
};

wxString Headword(const wxString& entry) {
    return entry.BeforeFirst('\r').BeforeFirst('\n');
}

// A section as the test expects it, in UTF-8: "NAME: headword, headword (note)".
std::string Shown(const PageSection& section) {
    wxString shown = section.dictionaryName + ":";
    for (size_t i = 0; i < section.entries.size(); ++i)
        shown << (i ? ", " : " ") << Headword(section.entries[i]);
    if (!section.formNote.empty()) shown << " (" << section.formNote << ")";
    return shown.utf8_string();
}

std::vector<std::string> ShownSections(const PageModel& page) {
    std::vector<std::string> shown;
    for (const PageSection& section : page.sections) shown.push_back(Shown(section));
    return shown;
}

// Each bridged entry as "synonym = headword (NAME)".
std::vector<std::string> BridgeSynonyms(const PageModel& page) {
    std::vector<std::string> synonyms;
    for (const BridgeEntry& b : page.bridge)
        synonyms.push_back(
            (b.synonym + " = " + Headword(b.entryText) + " (" + b.dictionaryName + ")")
                .utf8_string());
    return synonyms;
}

TEST(PageLookup, TextsAsReadersGiveThem) {
    const ShelfFixture shelf;
    const std::string fd = kFreeDictName, own = kOwnName, wn = kWordNetName;
    const struct {
        const char* text;
        const char* order;
        bool insideSentence;
        PageKind kind;
        std::vector<std::string> sections;
        bool headings;
        std::vector<std::string> bridge;
    } cases[] = {
        // The installed dictionary alone answers: the page as with one dictionary.
        {"tirade", "", false, PageKind::Found, {fd + ": tirade"}, false, {}},
        // Both bilingual dictionaries, in the reader's order; WordNet (not ticked) stays out.
        {"house", "", false, PageKind::Found, {fd + ": house", own + ": house"}, true, {}},
        {"house",
         "mine:1;en_bg:1",
         false,
         PageKind::Found,
         {own + ": house", fd + ": house"},
         true,
         {}},
        // Ticked, WordNet answers on every page, in its place.
        {"house",
         "wordnet:1;en_bg:1;mine:1",
         false,
         PageKind::Found,
         {wn + ": house", fd + ": house", own + ": house"},
         true,
         {}},
        // A dictionary that does not answer adds nothing; one not ticked is not asked.
        {"teleport", "", false, PageKind::Found, {own + ": teleport"}, true, {}},
        {"teleport", "en_bg:1;mine:0", false, PageKind::NotFound, {}, false, {}},
        // Base forms in every dictionary.
        {"looked",
         "",
         false,
         PageKind::Found,
         {fd + ": look (looked → look)", own + ": look (looked → look)"},
         true,
         {}},
        // The bridge: no bilingual entry, WordNet's definition and its synonyms' entries.
        {"diatribe",
         "",
         false,
         PageKind::Found,
         {wn + ": diatribe"},
         true,
         {"tirade = tirade (" + fd + ")"}},
        // WordNet has it, no synonym is a headword: the definition alone.
        {"anyway", "", false, PageKind::Found, {wn + ": anyway"}, true, {}},
        // British spellings, undone by rule and checked against the dictionary.
        {"honour", "", false, PageKind::Found, {fd + ": honor (honour → honor)"}, false, {}},
        {"colours", "", false, PageKind::Found, {fd + ": color (colours → color)"}, false, {}},
        {"centre", "", false, PageKind::Found, {fd + ": center (centre → center)"}, false, {}},
        {"realise", "", false, PageKind::Found, {fd + ": realize (realise → realize)"}, false, {}},
        {"travelled",
         "",
         false,
         PageKind::Found,
         {fd + ": travel (travelled → travel)"},
         false,
         {}},
        {"honourz", "", false, PageKind::NotFound, {}, false, {}},
        // Accented letters fold to plain ones: naïve is naive, not nave.
        {"naïve", "", false, PageKind::Found, {fd + ": naive"}, false, {}},
        {"café", "", false, PageKind::Found, {fd + ": cafe"}, false, {}},
        {"CAFÉ", "", false, PageKind::Found, {fd + ": cafe"}, false, {}},
        // A name that is a common word too: both, the common word first unless in a sentence.
        {"May", "", false, PageKind::Found, {fd + ": may, May"}, false, {}},
        {"May", "", true, PageKind::Found, {fd + ": May, may"}, false, {}},
        {"Bill", "", false, PageKind::Found, {fd + ": bill, Bill"}, false, {}},
        {"may", "", false, PageKind::Found, {fd + ": may"}, false, {}},
        {"bill", "", true, PageKind::Found, {fd + ": bill"}, false, {}},
        // The start of a phrase.
        {"house of cards",
         "",
         false,
         PageKind::Shortened,
         {fd + ": house", own + ": house"},
         true,
         {}},
        {"zzzz", "", false, PageKind::NotFound, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::FromUTF8(c.text) + " [" + c.order + "]" +
                     (c.insideSentence ? " in a sentence" : ""));
        Lookup lookup = shelf.Open(c.order);
        const PageModel page = lookup.Look(wxString::FromUTF8(c.text), c.insideSentence);
        EXPECT_EQ(page.address, wxString::FromUTF8(c.text));
        EXPECT_EQ(page.kind, c.kind);
        EXPECT_EQ(ShownSections(page), c.sections);
        if (!c.sections.empty()) {
            EXPECT_EQ(page.headings, c.headings);
        }
        EXPECT_EQ(BridgeSynonyms(page), c.bridge);
        // Missing from the Bulgarian dictionaries, whatever WordNet says.
        const bool bulgarian =
            std::any_of(c.sections.begin(), c.sections.end(),
                        [&](const std::string& s) { return s.rfind(wn, 0) != 0; });
        EXPECT_EQ(page.missingWord.empty(), bulgarian);
    }
}

TEST(PageLookup, SimilarWordsAndSuggestionsMergeTheDictionaries) {
    const ShelfFixture shelf;
    Lookup lookup = shelf.Open();
    const struct {
        const char* text;
        std::vector<wxString> similarIncludes;
    } cases[] = {
        // Each dictionary's own candidates, the one both have once.
        {"housse", {"house"}},
        {"teleprt", {"teleport"}},
        // WordNet, not ticked, still offers the words only it has: its page answers them.
        {"diatrbe", {"diatribe"}},
        {"tirada", {"tirade"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PageModel page = lookup.Look(c.text);
        ASSERT_EQ(page.kind, PageKind::NotFound);
        for (const wxString& word : c.similarIncludes)
            EXPECT_NE(page.similar.Index(word), wxNOT_FOUND) << word;
        // Each once, whichever dictionaries offer it.
        for (const wxString& word : page.similar) {
            int times = 0;
            for (const wxString& other : page.similar) times += other.Lower() == word.Lower();
            EXPECT_EQ(times, 1) << word;
        }
    }
    // The word box: the ticked dictionaries' headwords in dictionary order, each once.
    wxArrayString suggestions = lookup.Suggestions("t");
    EXPECT_EQ(wxJoin(suggestions, ','), "teleport,tirade,travel");
    suggestions = lookup.Suggestions("hou");
    EXPECT_EQ(wxJoin(suggestions, ','), "house");
    EXPECT_EQ(wxJoin(lookup.Suggestions(wxString::FromUTF8("caf\u00e9")), ','), "cafe");
    // Not ticked, the user's dictionary offers nothing.
    Lookup without = shelf.Open("mine:0");
    EXPECT_EQ(wxJoin(without.Suggestions("t"), ','), "tirade,travel");
    EXPECT_EQ(without.Look("teleprt").similar.Index("teleport"), wxNOT_FOUND);
}

TEST(PageLookup, StoredOrderRoundTrip) {
    const ShelfFixture shelf;
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        // Found order: installed first (by name), then the user's; WordNet not ticked.
        {"", "en_bg:1;wordnet:0;mine:1"},
        {"mine:1;wordnet:1;en_bg:0", "mine:1;wordnet:1;en_bg:0"},
        // Those the stored line leaves out follow in found order.
        {"wordnet:1", "wordnet:1;en_bg:1;mine:1"},
        // Gone dictionaries, malformed items and repeats are passed over.
        {"gone:1;mine:0;en_bg:yes;;:1;mine:1", "mine:0;en_bg:1;wordnet:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Lookup lookup = shelf.Open(c.stored);
        EXPECT_EQ(DictionaryOrderText(lookup.Dictionaries()), c.read);
    }

    // Through the config file and back, as the settings dialog saves it.
    TempDir dir;
    const wxString path = dir.File("orvik.conf");
    {
        ConfigFile store(path);
        Settings settings = LoadSettings(store);
        EXPECT_EQ(settings.dictionaries, "");
        settings.dictionaries = "mine:1;wordnet:1;en_bg:0";
        ASSERT_TRUE(settings.Save());
    }
    ConfigFile store(path);
    const Settings settings = LoadSettings(store);
    EXPECT_EQ(settings.dictionaries, "mine:1;wordnet:1;en_bg:0");
    Lookup lookup = shelf.Open(settings.dictionaries);
    EXPECT_EQ(ShownSections(lookup.Look("house")),
              (std::vector<std::string>{std::string(kOwnName) + ": house",
                                        std::string(kWordNetName) + ": house"}));
}

TEST(PageLookup, EntrySynonymsAsWordNetListsThem) {
    const struct {
        const char* entry;
        const char* synonyms;
    } cases[] = {
        {"diatribe\r\n1. (n.) an attack [syn: tirade, philippic]\r\n", "tirade|philippic"},
        {"a\r\n1. (n.) x [syn: at any rate, anyhow]\r\n2. (adv.) y [syn: anyhow, in any case]",
         "at any rate|anyhow|in any case"},
        {"a\r\n1. (n.) no synonyms here\r\n", ""},
        {"a\r\n1. (n.) unclosed [syn: tirade", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(wxJoin(EntrySynonyms(c.entry), '|'), c.synonyms);
    }
}

}  // namespace
