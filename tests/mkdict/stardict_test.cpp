// SPDX-License-Identifier: GPL-3.0-or-later
// StarDict dictionaries: a small one made here (plain, dictzip, 32- and 64-bit offsets, the
// field types, synonyms) through the reader and orvik-mkdict, --install, and damaged or hostile
// files refused with the file and what is wrong, leaving nothing written.
#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_info.h"
#include "mkdict/stardict_source.h"
#include "mkdict_support.h"
#include "scoped_env.h"

namespace {

// Builds small StarDict dictionaries in memory, passes them to the reader directly or writes them
// out for orvik-mkdict, and checks the entries, lookups and error messages that result.
// MakeStarDict keeps the counts, sizes and offsets consistent, so a test for damage starts from a
// good set and breaks one thing. The conversion tests go on to open the written dictionary and
// look words up in it. The install test points the user data directory into its scratch directory
// first, so that the tool writes there.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// Writes the lowest width bytes of v, highest first: 15 at width 4 becomes 0, 0, 0, 15. Higher
// bytes of a value too large for the width are dropped.
void PutBigEndian(std::string& out, std::uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

struct Word {
    std::string word;
    std::string data;  // the .dict bytes of its entry
};

// The .ifo, .idx and .dict bytes of a dictionary of these words, in the order given.
StarDictFiles MakeStarDict(const std::vector<Word>& words, const std::string& types,
                           int offsetBits = 32, const std::string& extraIfo = "") {
    StarDictFiles f;
    // The offset is the size of the data so far, so it has to be written before the word's own
    // data is added. For kPlainWords, "colour" gets offset 0 and size 15 and "house" gets offset
    // 15 and size 10. With 32-bit offsets the index is 7 + 8 plus 6 + 8 = 29 bytes.
    for (const Word& w : words) {
        f.idx += w.word;
        f.idx.push_back('\0');
        PutBigEndian(f.idx, f.dict.size(), offsetBits / 8);
        PutBigEndian(f.idx, w.data.size(), 4);
        f.dict += w.data;
    }
    // Built last because it states the final size of the index. extraIfo goes after the closing
    // newline, so it must consist of whole lines.
    f.ifo =
        "StarDict's dict ifo file\nversion=" + std::string(offsetBits == 64 ? "3.0.0" : "2.4.2") +
        "\nbookname=Test Book\nwordcount=" + std::to_string(words.size()) +
        "\nidxfilesize=" + std::to_string(f.idx.size()) +
        (offsetBits == 64 ? "\nidxoffsetbits=64" : "") +
        (types.empty() ? "" : "\nsametypesequence=" + types) + "\n" + extraIfo;
    // The reader puts these names in its messages; the tests for damage compare against them.
    f.ifoName = "t.ifo", f.idxName = "t.idx", f.dictName = "t.dict", f.synName = "t.syn";
    return f;
}

// The target counts the words of the index from 0, so 0 means "colour" in kPlainWords.
std::string Syn(const std::string& word, std::uint32_t target) {
    std::string out = word;
    out.push_back('\0');
    PutBigEndian(out, target, 4);
    return out;
}

const std::vector<Word> kPlainWords = {
    {"colour", U("цвят\nбоя").utf8_string()},
    {"house", U("къ́ща").utf8_string()},
};

TEST(StarDictReader, TextFieldsOfEachTypeBecomeTheEntrysLines) {
    // With a type sequence the fields carry no letters: in "tm" a zero byte ends the transcription
    // and the text runs to the end of the entry. Without one, each field begins with its type
    // letter; the picture's capital P is followed by a four-byte size, here 2, which lets the
    // reader step over FF FE to the next field. Literals are split after \x90 because the d that
    // follows would be read as another hex digit.
    const struct {
        const char* name;
        std::string types;
        std::string data;  // of the word "word"
        const char* transcription;
        const char* lines;  // the sense's text and notes, one per line
    } cases[] = {
        {"plain text", "m", "first line\n\n  second line  ", "", "first line\nsecond line"},
        {"transcription and text", "tm",
         std::string("w\xC9\x9C\xCB\x90"
                     "d\0a word",
                     13),
         "w\xC9\x9C\xCB\x90"
         "d",
         "a word"},
        {"HTML", "h", "<b>bold</b> &amp; <i>it</i><br>next<script>x()</script><p>par &#1073;", "",
         "bold & it\nnext\npar \xD0\xB1"},
        {"XDXF without its key", "x", "<k>word</k>\n<tr>w</tr> <dtrn>a &lt;thing&gt;</dtrn>", "",
         "w\na <thing>"},
        {"no type sequence: typed fields, a picture left out", "",
         std::string("m", 1) + "text" + std::string("\0", 1) + "P" + std::string("\0\0\0\2", 4) +
             "\xFF\xFE" + "h<i>more</i>" + std::string("\0", 1),
         "", "text\nmore"},
        {"invalid UTF-8", "m", "caf\xC3 ok", "", "caf\xEF\xBF\xBD ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SourceEntry> entries;
        StarDictSource reader;
        wxString error;
        ASSERT_TRUE(reader.Parse(MakeStarDict({{"word", c.data}}, c.types), entries, error))
            << error;
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(wxJoin(entries[0].transcriptions, '|'), U(c.transcription));
        ASSERT_EQ(entries[0].senses.size(), 1u);
        wxArrayString lines = entries[0].senses[0].notes;
        // The text goes in front of the notes, so one comparison covers all lines of the sense and
        // their order.
        lines.Insert(entries[0].senses[0].text, 0);
        // The 0 turns off wxJoin's escaping, so the lines are compared exactly as they are.
        EXPECT_EQ(wxJoin(lines, '\n', 0), U(c.lines));
    }
}

TEST(StarDictReader, SixtyFourBitOffsetsAndSynonyms) {
    // Eight-byte offsets make the index layout differ from the 32-bit one, while the size field
    // stays at four bytes.
    StarDictFiles f = MakeStarDict(kPlainWords, "m", 64, "synwordcount=1\n");
    f.syn = Syn("color", 0);
    std::vector<SourceEntry> entries;
    StarDictSource reader;
    wxString error;
    ASSERT_TRUE(reader.Parse(f, entries, error)) << error;
    EXPECT_EQ(reader.BookName(), "Test Book");
    // Two words and one synonym. The synonym comes after the words as an entry of its own, with
    // the senses of the word it points at.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].headword, "house");
    EXPECT_EQ(entries[1].senses[0].text, U("къ́ща"));
    EXPECT_EQ(entries[2].headword, "color");
    // Only the first line of the data becomes the text; the second goes to the notes.
    EXPECT_EQ(entries[2].senses[0].text, U("цвят"));
}

TEST(StarDictReader, DamagedOrHostileFilesAreRefusedWithTheFileAndTheFault) {
    const StarDictFiles good = MakeStarDict(kPlainWords, "m");
    // Copies the good files before changing them, so each case carries only its own damage.
    const auto with = [&](auto change) {
        StarDictFiles f = good;
        change(f);
        return f;
    };
    const struct {
        const char* name;
        StarDictFiles files;
        const char* error;
    } cases[] = {
        {"not an .ifo", with([](StarDictFiles& f) { f.ifo = "hello\nwordcount=2\n"; }),
         "t.ifo: not a StarDict .ifo file"},
        {"no word count",
         with([](StarDictFiles& f) { f.ifo = "StarDict's dict ifo file\nbookname=x\n"; }),
         "t.ifo: no wordcount= line"},
        {"wrong word count", with([&](StarDictFiles& f) {
             // The index and its stated size stay right, so the word count is the only thing that
             // disagrees.
             f.ifo.replace(f.ifo.find("wordcount=2"), 11, "wordcount=3");
         }),
         "t.idx: holds 2 words, but the .ifo says wordcount=3."},
        {"odd offset width", with([](StarDictFiles& f) { f.ifo += "idxoffsetbits=48\n"; }),
         "t.ifo: idxoffsetbits= must be 32 or 64."},
        {"64-bit offsets read as 32", with([](StarDictFiles& f) {
             // Read with 32-bit fields, "colour" gets offset 0 and size 0 from the two halves of
             // its offset, and its real size is then taken for the start of the next word. The
             // expected text stops after the file name, leaving open which fault is met first.
             f = MakeStarDict(kPlainWords, "m", 64);
             f.ifo.replace(f.ifo.find("idxoffsetbits=64"), 16, "idxoffsetbits=32");
         }),
         "t.idx: "},
        {"short idx", with([](StarDictFiles& f) {
             f.idx.resize(f.idx.size() - 3);
             // The stated size has to follow the cut, or the size mismatch would be a second fault
             // beside the one meant here. Replacing to the end also drops the type sequence line.
             f.ifo.replace(f.ifo.find("idxfilesize="), std::string::npos,
                           "idxfilesize=" + std::to_string(f.idx.size()) + "\n");
         }),
         "t.idx: ends within word 2 (cut short)."},
        {"idx size differs from the .ifo", with([](StarDictFiles& f) { f.idx += "x"; }),
         "t.idx: 30 bytes, but the .ifo says idxfilesize=29."},
        {"offset past the end", with([](StarDictFiles& f) { f.dict.resize(5); }),
         "t.idx: word 1 points at bytes 0 to 15, past the end of t.dict (5 bytes)."},
        {"size wraps around", with([](StarDictFiles& f) {
             // The zero byte is at 6; skipping it and the four offset bytes gives 11, where the
             // size field of "colour" starts. Four FF bytes make it 4294967295, the largest 32-bit
             // value.
             const size_t at = f.idx.find('\0') + 5;
             f.idx.replace(at, 4, "\xFF\xFF\xFF\xFF");
         }),
         "t.idx: word 1 points at bytes 0 to 4294967295, past the end"},
        {"word without end", with([](StarDictFiles& f) {
             // There is no zero byte in the 300 letters, and the .ifo leaves out idxfilesize=, so
             // there is no stated size to disagree with.
             f.idx = std::string(300, 'a');
             f.ifo = "StarDict's dict ifo file\nwordcount=1\n";
         }),
         "t.idx: word 1 at byte 0 has no end within 256 bytes."},
        {"synonym pointing nowhere", with([](StarDictFiles& f) { f.syn = Syn("x", 7); }),
         "t.syn: synonym 1 points at word 7 of 2."},
        {"synonym cut short", with([](StarDictFiles& f) { f.syn = Syn("x", 0).substr(0, 4); }),
         "t.syn: synonym 1 is cut short."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SourceEntry> entries;
        StarDictSource reader;
        wxString error;
        EXPECT_FALSE(reader.Parse(c.files, entries, error));
        // Only the beginning is compared, so a message may go on after the part given in the
        // table.
        EXPECT_TRUE(error.StartsWith(c.error)) << error << "\nexpected: " << c.error;
    }
}

// Writes the files of f as <dir>/<base>.ifo and the rest beside it; the data dictzipped when
// asked.
wxString WriteStarDict(const ScratchDir& dir, const wxString& base, const StarDictFiles& f,
                       bool zipped) {
    // Files already there under the same base are overwritten, but a .syn or the other form of the
    // data from an earlier call stays.
    WriteBytes(dir.File(base + ".ifo"), f.ifo);
    WriteBytes(dir.File(base + ".idx"), f.idx);
    if (zipped)
        WriteBytes(dir.File(base + ".dict.dz"), Gzip(f.dict));
    else
        WriteBytes(dir.File(base + ".dict"), f.dict);
    if (!f.syn.empty()) WriteBytes(dir.File(base + ".syn"), f.syn);
    return dir.File(base + ".ifo");
}

TEST(StarDictConversion, PlainAndDictzippedDataConvertAndAreFoundByPlainSpelling) {
    for (bool zipped : {false, true}) {
        SCOPED_TRACE(zipped ? "dictzip" : "plain");
        // Made anew in each round: both rounds use the same path, and the first directory is
        // removed before the second is created.
        ScratchDir dir;
        StarDictFiles f = MakeStarDict(kPlainWords, "m");
        f.syn = Syn("color", 0);
        const wxString ifo = WriteStarDict(dir, "test", f, zipped);
        const ToolRun run = RunMkdict({ifo, dir.File("out.index")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Dictionary dictionary(dir.File("out.index"));
        wxString entry;
        ASSERT_EQ(dictionary.LookupEntry("color", entry), LookupFound);
        // The synonym's entry opens with its own spelling, not with "colour", and then has both
        // lines of the word it points at.
        EXPECT_EQ(entry, U("color\nцвят\nбоя\n"));
        // The stress mark is kept, and the word is found without it.
        ASSERT_TRUE(dictionary.Find("house"));
        // Reads the entry that the Find above has reached.
        EXPECT_EQ(dictionary.ReadEntryText(), U("house\nкъ́ща\n"));
        EXPECT_EQ(ReadDictionaryInfo(dir.File("out.index")).name, "Test Book");
    }
}

TEST(StarDictConversion, InstallGoesToTheUserDirectoryAndAFailureLeavesNothing) {
    ScratchDir dir;
    // The XDG directories are absolute; a relative one is ignored.
    wxFileName data(dir.File("data"));
    data.MakeAbsolute();
    // Has to be set before the first run and to last through both, since the tool takes its
    // install directory from it.
    ScopedEnv env("XDG_DATA_HOME", data.GetFullPath().utf8_str());
    const wxString ifo = WriteStarDict(dir, "my dict", MakeStarDict(kPlainWords, "m"), true);
    ToolRun run = RunMkdict({"--install", ifo});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The space in the base name becomes an underscore in the installed name.
    const wxString installed = data.GetFullPath() + "/orvik/dictionaries/my_dict.index";
    EXPECT_NE(run.out.find("installed as " + installed), std::string::npos) << run.out;
    EXPECT_TRUE(Dictionary(installed).Find("colour"));
    const std::string before = ReadBytes(installed);

    // A damaged copy under the same name changes nothing and leaves no temporary file.
    StarDictFiles damaged = MakeStarDict(kPlainWords, "m");
    // "colour" needs bytes 0 to 15, so three bytes make its entry point past the end.
    damaged.dict.resize(3);
    // The same base and the same zipped form replace the good source files, so the second install
    // reads the damaged data.
    WriteStarDict(dir, "my dict", damaged, true);
    run = RunMkdict({"--install", ifo});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("my dict.idx: word 1 points at bytes"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(installed), before);
    // The pair, its word index, forms, reverse index and description.
    wxArrayString files;
    wxDir::GetAllFiles(data.GetFullPath() + "/orvik/dictionaries", &files);
    // An exact count, so a temporary file left by the failed install would show, as would a lost
    // companion.
    EXPECT_EQ(files.size(), 6u) << wxJoin(files, '\n');
}

}  // namespace
