// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/translation.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "language/catalogue_check.h"
#include "pages/page_composer.h"
#include "temp_dir.h"

namespace {

// Checks how the interface language is picked from locale settings, where catalogues are looked
// for, and what texts come out when a catalogue is loaded, absent or damaged. Bulgarian text is
// both the lookup key and the fallback, so a failed load shows up as the key coming back
// unchanged. The tests that load catalogues share wxWidgets' global translations object, which
// their fixture clears afterwards. The damage cases start from the built English catalogue, which
// must therefore exist beforehand. Each altered copy goes to the checker in memory, then through a
// file to the loader, and both must agree.
wxString U(const char* text) {
    return wxString::FromUTF8(text);
}

struct LocaleCase {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    UiLanguage expected;
};

// In the last row LC_ALL is C.UTF-8, which outranks the en_US.UTF-8 in LANG; the locale is then
// the plain C one, so LANGUAGE=en is ignored and Bulgarian results. A language with no case of its
// own, such as de_DE, also ends as Bulgarian.
TEST(ChooseUiLanguage, FollowsTheLocaleAsTheCLibraryWeighsIt) {
    const LocaleCase cases[] = {
        {"", "", "", "", UiLanguage::kBulgarian},
        {"", "", "", "C", UiLanguage::kBulgarian},
        {"", "", "", "C.UTF-8", UiLanguage::kBulgarian},
        {"", "", "", "POSIX", UiLanguage::kBulgarian},
        {"", "", "", "bg_BG.UTF-8", UiLanguage::kBulgarian},
        {"", "", "", "de_DE.UTF-8", UiLanguage::kBulgarian},
        {"", "", "", "en_US.UTF-8", UiLanguage::kEnglish},
        {"", "", "", "en_GB.ISO-8859-1@euro", UiLanguage::kEnglish},
        {"", "", "", "en", UiLanguage::kEnglish},
        // LC_ALL overrides LC_MESSAGES, which overrides LANG.
        {"", "bg_BG.UTF-8", "en_US.UTF-8", "en_US.UTF-8", UiLanguage::kBulgarian},
        {"", "", "en_US.UTF-8", "bg_BG.UTF-8", UiLanguage::kEnglish},
        {"", "", "bg_BG.UTF-8", "en_US.UTF-8", UiLanguage::kBulgarian},
        // LANGUAGE's first choice goes ahead of the locale...
        {"en:bg", "", "", "bg_BG.UTF-8", UiLanguage::kEnglish},
        {"bg:en", "", "", "en_US.UTF-8", UiLanguage::kBulgarian},
        // ...but not over the plain C locale, which gettext does not translate at all.
        {"en", "", "", "C", UiLanguage::kBulgarian},
        {"en", "C.UTF-8", "", "en_US.UTF-8", UiLanguage::kBulgarian},
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(ChooseUiLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages
            << " LANG=" << c.lang;
    }
}

TEST(LocaleDirectory, BesideTheDataInABuildTreeElseTheInstalledShareLocale) {
    TempDir root;
    ASSERT_TRUE(wxFileName::Mkdir(root.File("build/locale"), 0700, wxPATH_MKDIR_FULL));
    // No locale directory is made here, beside the data or under usr/share, so the second
    // expectation shows the fallback path is returned without having to exist.
    ASSERT_TRUE(wxFileName::Mkdir(root.File("usr/share/orvik"), 0700, wxPATH_MKDIR_FULL));
    EXPECT_EQ(LocaleDirectory(root.File("build")), root.File("build/locale"));
    EXPECT_EQ(LocaleDirectory(root.File("usr/share/orvik")), root.File("usr/share/locale"));
}

class Translations : public testing::Test {
  protected:
    // Runs before m_toolkit is destroyed, so the global translations go while the toolkit is still
    // initialised, and no catalogue leaks into the next test.
    void TearDown() override { wxTranslations::Set(nullptr); }

    // The catalogue loader asks the application object for its name.
    wxInitializer m_toolkit;

    static wxString BuiltLocale() {
        wxString build;
        // Without the variable, the tests must be started from the build directory.
        if (!wxGetEnv("ORVIK_BUILD_DIR", &build)) build = ".";
        return build + "/locale";
    }
};

TEST_F(Translations, BulgarianIsTheSourceTextItself) {
    ASSERT_TRUE(SetUpTranslations(UiLanguage::kBulgarian, BuiltLocale()));
    // The expected text goes through U because a wxString made from a plain char pointer is
    // decoded by the current locale, which need not be UTF-8.
    EXPECT_EQ(Tr("Копирай"), U("Копирай"));
}

TEST_F(Translations, EnglishComesFromTheBuiltCatalogue) {
    ASSERT_TRUE(SetUpTranslations(UiLanguage::kEnglish, BuiltLocale()));
    EXPECT_EQ(Tr("Копирай"), "Copy");
    EXPECT_EQ(Tr("Отказ"), "Cancel");
    // A text the catalogue lacks is shown as written rather than lost.
    EXPECT_EQ(Tr("няма такъв текст"), U("няма такъв текст"));

    // The not-found page is whole sentences in English, with the word still marked and escaped.
    wxArrayString similar;
    similar.Add("hose");
    const wxString page = BuildNotFoundPage("h<o>se", similar);
    EXPECT_TRUE(
        page.Contains("The word <font color=#fe0035 ><b>h&lt;o&gt;se</b></font> was not "
                      "found."))
        << page;
    EXPECT_TRUE(page.Contains("Similar words:")) << page;
    EXPECT_TRUE(page.Contains("Try <a href=")) << page;
    // A Bulgarian word must be absent too, since the checks above would still pass on a page
    // mixing both languages.
    EXPECT_FALSE(page.Contains(U("Думата"))) << page;
}

TEST_F(Translations, AMissingCatalogueLeavesTheTextsBulgarian) {
    TempDir empty;
    EXPECT_FALSE(SetUpTranslations(UiLanguage::kEnglish, empty.Path()));
    EXPECT_EQ(Tr("Копирай"), U("Копирай"));
}

// The built English catalogue's bytes.
std::string BuiltCatalogue(const wxString& locale) {
    wxFFile file(locale + "/en/LC_MESSAGES/orvik.mo", "rb");
    std::string bytes(file.IsOpened() ? file.Length() : 0, '\0');
    // A short read gives an empty string, the same result as a file that did not open, so callers
    // have one failure to test for.
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != bytes.size()) bytes.clear();
    return bytes;
}

// Writes the lowest byte first: 0x20000 becomes 00 00 02 00. The four bytes must already exist, as
// nothing here grows the string.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast stops sign extension: where char is signed, a byte of 0xFF would otherwise become
    // -1 and set all the higher bits.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct DamageCase {
    const char* name;
    const char* problem;  // the start of what the check says; empty: sound
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*damage)(std::string& mo);
};

// Header fields: 8 count, 12 originals table, 16 translations table, 20 hash size, 24 hash table.
const DamageCase damageCases[] = {
    {"sound", "", [](std::string&) {}},
    {"the same in big-endian order", "",
     [](std::string& mo) {
         // All fields are read before any swap, because Get32 would return reversed numbers
         // afterwards.
         const std::uint32_t count = Get32(mo, 8), originals = Get32(mo, 12),
                             translations = Get32(mo, 16), hashSize = Get32(mo, 20),
                             hash = Get32(mo, 24);
         const auto swap = [&mo](std::size_t at) {
             std::reverse(mo.begin() + at, mo.begin() + at + 4);
         };
         for (std::size_t at = 0; at < 28; at += 4) swap(at);
         // Each string has an 8-byte entry, its length and then its offset, so a count of 3 means
         // 24 bytes and six swaps per table. The strings themselves are bytes and keep their
         // order.
         for (std::size_t table : {originals, translations})
             for (std::size_t at = table; at < table + count * 8; at += 4) swap(at);
         for (std::size_t at = hash; at < hash + hashSize * 4; at += 4) swap(at);
     }},
    {"empty", "shorter than its header", [](std::string& mo) { mo.clear(); }},
    {"cut inside the header", "shorter than its header", [](std::string& mo) { mo.resize(20); }},
    {"cut inside the originals table", "the table of originals",
     [](std::string& mo) { mo.resize(Get32(mo, 12) + 12); }},
    {"cut in half", "a string of the", [](std::string& mo) { mo.resize(mo.size() / 2); }},
    {"cut before the last NUL", "a string of the translations",
     [](std::string& mo) { mo.resize(mo.size() - 1); }},
    {"bad magic", "not a catalogue", [](std::string& mo) { mo[0] = 'X'; }},
    {"unknown revision", "an unknown revision", [](std::string& mo) { Put32(mo, 4, 0x20000); }},
    {"count past the end", "the table of originals",
     [](std::string& mo) { Put32(mo, 8, 0x10000000); }},
    {"originals table past the end", "the table of originals",
     [](std::string& mo) { Put32(mo, 12, 0xFFFFFFF0); }},
    {"translations table past the end", "the table of translations",
     [](std::string& mo) { Put32(mo, 16, static_cast<std::uint32_t>(mo.size())); }},
    {"a string offset past the end", "a string of the originals lies past the end",
     [](std::string& mo) { Put32(mo, Get32(mo, 12) + 4, 0xFFFFFFFF); }},
    {"a string length past the end", "a string of the translations lies past the end",
     [](std::string& mo) { Put32(mo, Get32(mo, 16), 0xFFFFFFFF); }},
    {"a string without its NUL", "a string of the originals is not terminated",
     [](std::string& mo) {
         // Uses the second entry of the originals table, with its length at +8 and its offset at
         // +12. Offset plus length is where the NUL sits: length 5 at offset 200 overwrites byte
         // 205.
         mo[Get32(mo, Get32(mo, 12) + 12) + Get32(mo, Get32(mo, 12) + 8)] = 'x';
     }},
    {"hash table past the end", "the hash table runs past the end",
     [](std::string& mo) { Put32(mo, 20, 1000000); }},
};

TEST_F(Translations, DamagedCataloguesAreFoundOutAndSkipped) {
    const std::string sound = BuiltCatalogue(BuiltLocale());
    // The damage functions read header fields up to byte 27 unchecked, so an unreadable catalogue
    // has to stop the test here.
    ASSERT_GT(sound.size(), 28u);
    for (const DamageCase& c : damageCases) {
        SCOPED_TRACE(c.name);
        std::string mo = sound;
        c.damage(mo);
        const std::string problem = CatalogueProblem(mo.data(), mo.size());
        // Searching backwards from position 0 can match only at the start. An empty expected
        // problem matches anything, so the next line separately requires that sound cases report
        // nothing.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        EXPECT_EQ(problem.empty(), *c.problem == '\0') << problem;

        // The same file in a locale directory: used when sound, else skipped with the reason.
        TempDir locale;
        ASSERT_TRUE(wxFileName::Mkdir(locale.File("en/LC_MESSAGES"), 0700, wxPATH_MKDIR_FULL));
        const wxString path = locale.File("en/LC_MESSAGES/orvik.mo");
        wxFFile out(path, "wb");
        // Closing flushes the bytes to disk before the loader opens the same path.
        ASSERT_TRUE(out.Write(mo.data(), mo.size()) == mo.size() && out.Close());
        wxString reason;
        const bool loaded = SetUpTranslations(UiLanguage::kEnglish, locale.Path(), &reason);
        EXPECT_EQ(loaded, problem.empty());
        // TearDown does not run between cases, so this also shows that a failed load does not
        // leave the catalogue of an earlier sound case in use.
        EXPECT_EQ(Tr("Копирай"), loaded ? wxString("Copy") : U("Копирай"));
        if (!loaded) {
            EXPECT_EQ(reason, path + ": " + wxString::FromUTF8(problem));
        }
    }
}

}  // namespace
