// SPDX-License-Identifier: GPL-3.0-or-later
// The description file beside a dictionary: what the converter writes reads back the same, and a
// missing, damaged or hostile file gives the defaults instead of a failure.
#include "dictionary/dictionary_info.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>

#include "dictionary_files.h"

namespace {

// Plain char strings convert to wxString through the current locale, so texts with non-ASCII
// characters are decoded as UTF-8 explicitly.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

TEST(DictionaryInfo, WrittenFileReadsBackTheSame) {
    TempDir dir;
    const wxString indexPath = dir.File("wn.index");
    const DictionaryInfo written{U("FreeDict English–Bulgarian"), "en-bg",
                                 U("CC BY-SA 3.0, FreeDict contributors — ©")};
    WriteBytes(InfoPathForIndex(indexPath), FormatDictionaryInfo(written));
    EXPECT_EQ(InfoPathForIndex(indexPath), dir.File("wn.info"));
    const DictionaryInfo read = ReadDictionaryInfo(indexPath);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.languages, written.languages);
    EXPECT_EQ(read.licence, written.licence);
}

// The format holds one key=value pair per line, so a line end inside a value would start a new
// pair. Each CR and each LF becomes a space of its own, which is why "\r\n" leaves two spaces, and
// the "name=" inside the licence stays part of the licence.
TEST(DictionaryInfo, ValuesWithLineEndsStayOneLineEach) {
    const DictionaryInfo written{"two\nlines", "en-en", "licence=\r\nname=hijacked"};
    const DictionaryInfo read = ParseDictionaryInfo(FormatDictionaryInfo(written), "x.index");
    EXPECT_EQ(read.name, "two lines");
    EXPECT_EQ(read.licence, "licence=  name=hijacked");
}

// The defaults are the index file's name without directory and extension, the pair en-bg and an
// empty licence. Each value falls back on its own: "name=A" with "languages=english" keeps A and
// replaces only the languages.
TEST(DictionaryInfo, MissingOrBadFilesGiveTheDefaults) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* wantName;
        const char* wantLanguages;
        const char* wantLicence;
    };
    // The junk case passes its length, 12, because the zero bytes in it would otherwise end the
    // string early. The over-long case exceeds the limit by the 7 bytes of "name=X\n", and then
    // even that well-formed first line is ignored. An invalid UTF-8 byte does not cost the whole
    // value: it turns into U+FFFD.
    const Case cases[] = {
        {"empty", "", "my_dict", "en-bg", ""},
        {"only a licence", "licence=public domain\n", "my_dict", "en-bg", "public domain"},
        {"CRLF, byte order mark, comments, unknown keys",
         "\xEF\xBB\xBFname=WordNet 3.0\r\n# note\r\nformat=9\r\nlanguages = en-en\r\n",
         "WordNet 3.0", "en-en", ""},
        {"bad language pair", "name=A\nlanguages=english\n", "A", "en-bg", ""},
        {"language pair with a path", "languages=en-../bg\n", "my_dict", "en-bg", ""},
        {"empty name", "name=   \nlanguages=de-bg\n", "my_dict", "de-bg", ""},
        {"invalid UTF-8", "name=Caf\xC3\n", "Caf\xEF\xBF\xBD", "en-bg", ""},
        {"binary junk", std::string("\0\1\2=\xFF\xFE\n\0name", 12), "my_dict", "en-bg", ""},
        {"over-long file", "name=X\n" + std::string(kMaxInfoFileBytes, '#'), "my_dict", "en-bg",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DictionaryInfo info = ParseDictionaryInfo(c.bytes, "/some/dir/my_dict.index");
        EXPECT_EQ(info.name, U(c.wantName));
        EXPECT_EQ(info.languages, c.wantLanguages);
        EXPECT_EQ(info.licence, U(c.wantLicence));
    }
}

// An over-long value is shortened, not dropped: falling back to the default would give "d", of
// length 1.
TEST(DictionaryInfo, LongValuesAreCut) {
    const std::string bytes = "name=" + std::string(5000, 'n') + "\n";
    EXPECT_EQ(ParseDictionaryInfo(bytes, "d.index").name.length(), kMaxInfoNameChars);
}

TEST(DictionaryInfo, NoFileOrADirectoryInItsPlace) {
    TempDir dir;
    const wxString indexPath = dir.File("en_bg.index");
    EXPECT_EQ(ReadDictionaryInfo(indexPath).name, "en_bg");
    // Now something exists at the description's path but cannot be read as a file, which must end
    // in the same defaults as no file at all.
    wxMkdir(InfoPathForIndex(indexPath));
    const DictionaryInfo info = ReadDictionaryInfo(indexPath);
    EXPECT_EQ(info.name, "en_bg");
    EXPECT_EQ(info.languages, "en-bg");
}

}  // namespace
