// SPDX-License-Identifier: GPL-3.0-or-later
// orvik-gendict OUTDIR COUNT: writes OUTDIR/en_bg.index and en_bg.txt with COUNT generated
// entries, the same on every run, for the benchmarks.
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "dictionary/pair_identity.h"
#include "mkdict/dictionary_checker.h"
#include "mkdict/dictionary_writer.h"
#include "mkdict/forms_writer.h"
#include "version/program_version.h"
#include "word_generator.h"

namespace {

// Builds a repeatable dictionary in memory and writes it out only after it has passed a check. The
// arguments are settled first, then headwords are drawn from a generator with a fixed seed until
// COUNT distinct ones have entries. The writer turns the entries into text and index, the checker
// reads both back, and the forms file is derived from the same two strings before all go to disk
// together. Exit status 2 stands for bad arguments or trouble with the output folder and files, 1
// for a dictionary that could not be built or failed its check.
const char kUsage[] =
    "Usage: orvik-gendict OUTDIR COUNT [--windows-1251]\n"
    "  Writes OUTDIR/en_bg.index and en_bg.txt with COUNT generated entries (1 to 50000000),\n"
    "  the same on every run, with their word index and forms file, for the benchmarks; the\n"
    "  text in UTF-8, or with --windows-1251 in the older encoding.\n"
    "  orvik-gendict --help | --version\n";

// Two headwords that differ only in non-letters would be one key to the lookups; each
// generated headword gets a key of its own.
std::string LetterKey(const std::string& headword) {
    // Only ASCII letters survive, in lower case: "Ab c" and "abc" both give "abc".
    std::string key;
    for (char c : headword) {
        if (c >= 'a' && c <= 'z') key += c;
        if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        PrintProgramVersion("orvik-gendict");
        return 0;
    }
    // --windows-1251 writes the older encoding, to compare the two.
    const bool cp1251 = argc == 4 && std::string(argv[3]) == "--windows-1251";
    // Four arguments pass only when the last is the encoding switch; anything else there ends in
    // the usage text.
    if (argc != 3 && !cp1251) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    char* end = nullptr;
    const unsigned long long count = std::strtoull(argv[2], &end, 10);
    // No digits leave end at the start, and trailing characters leave it short of the terminator.
    // A number too large for the type comes back as its maximum, and -5 wraps to a huge value, so
    // the upper limit catches both.
    if (end == argv[2] || *end != '\0' || count == 0 || count > 50000000ull) {
        std::fprintf(stderr, "orvik-gendict: COUNT must be a number from 1 to 50000000, not %s\n",
                     argv[2]);
        return 2;
    }
    const wxString dir = wxString::FromUTF8(argv[1]);
    // Missing parent folders are created too; a folder that exists is used as it is.
    if (!wxFileName::DirExists(dir) && !wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "orvik-gendict: cannot create %s\n", argv[1]);
        return 2;
    }

    // The seed fixes the whole sequence of draws, so changing it changes every generated
    // dictionary and makes benchmark figures incomparable with earlier ones.
    WordGenerator generator(20261215);
    std::unordered_set<std::string> keys;
    keys.reserve(count);
    std::vector<SourceEntry> entries;
    entries.reserve(count);
    while (entries.size() < count) {
        const std::string headword = generator.Headword();
        // A repeated key is dropped before Entry draws anything for it, and the loop goes on until
        // count distinct headwords are in.
        if (!keys.insert(LetterKey(headword)).second) continue;
        entries.push_back(generator.Entry(headword));
    }

    DictionaryWriter writer(cp1251 ? TextEncoding::Windows1251 : TextEncoding::Utf8);
    writer.Prepare(entries);
    std::string text, index;
    wxString error;
    if (!writer.Build(entries, text, index, error)) {
        std::fprintf(stderr, "orvik-gendict: %s\n", static_cast<const char*>(error.utf8_str()));
        return 1;
    }
    DictionaryChecker checker;
    if (!checker.Check(index, text).empty()) {
        std::fputs("orvik-gendict: the generated dictionary failed its check\n", stderr);
        return 1;
    }
    const wxString indexPath = dir + "/en_bg.index";
    // With the word index for similar words and a forms file without irregular forms (the
    // rules for regular ones still apply).
    wxArrayString problems;
    size_t pairs = 0;
    // The identity is computed from the finished index and text, so this has to follow Build, and
    // neither string may change before the write below.
    const std::string forms = BuildFormsFile("", {}, IdentityOfPair(index, text), problems, pairs);
    DictionaryInfo info;
    info.name = "Generated test dictionary";
    info.languages = kDefaultDictionaryLanguages;
    if (!WriteFilePairAtomically(indexPath, text, index, forms, info, error)) {
        std::fprintf(stderr, "orvik-gendict: %s\n", static_cast<const char*>(error.utf8_str()));
        return 2;
    }
    std::printf("%s: %zu entries, %zu bytes of text\n",
                static_cast<const char*>(indexPath.utf8_str()), entries.size(), text.size());
    return 0;
}
