// SPDX-License-Identifier: GPL-3.0-or-later
// orvik-mkdict: builds the program's dictionary files from a dictd dictionary or a TSV file,
// and checks an existing pair.
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "dictd_source.h"
#include "dictionary/dictionary_info.h"
#include "dictionary/pair_identity.h"
#include "dictionary/text_encoding.h"
#include "dictionary/word_key.h"
#include "dictionary_checker.h"
#include "dictionary_writer.h"
#include "forms_writer.h"
#include "reverse_index_writer.h"
#include "stardict_source.h"
#include "tsv_source.h"
#include "version/program_version.h"
#include "word_index_writer.h"
#include "wordnet_source.h"

namespace {

// Turns a command line into a conversion, a rebuilt reverse index or a check of an existing pair.
// main settles the options and hands a conversion to Convert, which loads the source's entries,
// appends the TSV supplements, then builds text and index in memory and checks them before any
// output file is touched. The forms file is tied to those same bytes, and the reverse index comes
// last because it is read back from the pair on disk. Trouble is reported on stderr, but the
// findings of --check are its result and go to stdout. Check, Convert and UsageError give back an
// exit status, which main returns unchanged.
const char Usage[] =
    "Usage:\n"
    "  orvik-mkdict [--forms DIR] [--add TSV]... [--name NAME] [--languages PAIR]\n"
    "               [--licence TEXT] [--dictd | --tsv | --wordnet | --stardict]\n"
    "               SOURCE OUTPUT.index\n"
    "  orvik-mkdict --windows-1251 ...\n"
    "      Converts SOURCE into OUTPUT.index and the OUTPUT.txt beside it. A dictd source is\n"
    "      given by its .index file (its .dict or .dict.dz is read from beside it); a TSV\n"
    "      source is a UTF-8 text file of \"headword<TAB>translation\" lines. Without --dictd\n"
    "      or --tsv, a SOURCE ending in \".index\" is read as dictd, any other as TSV.\n"
    "      With --wordnet, SOURCE is WordNet's directory (e.g. /usr/share/wordnet), whose\n"
    "      data.* and index.* files become an English dictionary of definitions. A SOURCE\n"
    "      ending in \".ifo\" (or --stardict) is a StarDict dictionary: the .ifo with its\n"
    "      .idx and .dict or .dict.dz (and .syn) beside it; its name is the .ifo's bookname.\n"
    "  orvik-mkdict [options] --install FILE.ifo\n"
    "      Converts a StarDict dictionary into $XDG_DATA_HOME/orvik/dictionaries.\n"
    "      --add converts a TSV file's entries with the rest. Beside the index it writes\n"
    "      OUTPUT.words (the word index for similar words) and OUTPUT.forms (irregular word\n"
    "      forms from WordNet's *.exc lists in DIR, e.g. /usr/share/wordnet) and OUTPUT.info,\n"
    "      the dictionary's description: --name (default: OUTPUT's base name), --languages\n"
    "      (source and target language, default en-bg) and --licence (one line).\n"
    "      The text is written in UTF-8 (IPA and stress marks kept); --windows-1251, given\n"
    "      first, writes the older encoding, which turns them into ASCII or drops them.\n"
    "      It also writes OUTPUT.reverse: each Bulgarian word and phrase of the senses, with\n"
    "      the entries that hold it, for looking words up Bulgarian to English.\n"
    "  orvik-mkdict --reverse INDEX\n"
    "      Writes the reverse index of an existing pair anew.\n"
    "  orvik-mkdict --check INDEX\n"
    "      Checks an index and its text file, and that the word index and forms file beside\n"
    "      them (when there) were made from this very pair. Exit status 0: no problem,\n"
    "      1: problems found, 2: usage or I/O error.\n"
    "  orvik-mkdict --help | --version\n";

// Past this many, problems are only counted, so a badly broken file stays readable.
const size_t MaxProblemsShown = 100;

// The numbers are the process's exit status and are promised in the usage text, so scripts may
// depend on them. ExitUsage also stands for files that cannot be read or written, not just for a
// wrong command line.
enum ExitCode { ExitOk = 0, ExitProblems = 1, ExitUsage = 2 };

// The text goes through fputs and not as a printf format, so a percent sign in a path or headword
// is printed as it stands.
void Print(FILE* to, const wxString& text) {
    std::fputs(text.utf8_str(), to);
    std::fputc('\n', to);
}

void PrintProblems(const wxArrayString& problems) {
    for (const wxString& p : problems) Print(stderr, "orvik-mkdict: " + p);
}

// Gives back the exit status so that a caller can report and leave in one statement: return
// UsageError(...).
int UsageError(const wxString& message) {
    Print(stderr, "orvik-mkdict: " + message);
    std::fputs(Usage, stderr);
    return ExitUsage;
}

// A false from CheckFiles means the check could not be carried out (status 2), which is kept apart
// from a check that ran and found something (status 1).
int Check(const wxString& indexPath) {
    DictionaryChecker checker;
    std::vector<CheckProblem> problems;
    wxString error;
    if (!checker.CheckFiles(indexPath, problems, error)) {
        Print(stderr, "orvik-mkdict: " + error);
        return ExitUsage;
    }
    for (size_t i = 0; i < problems.size() && i < MaxProblemsShown; ++i) {
        Print(stdout,
              wxString::Format("slot %lld: ", (long long)problems[i].slot) + problems[i].message);
    }
    // Testing before subtracting keeps the unsigned difference from wrapping round. With a count
    // of 250 the line says 150 more; with exactly 100 it is not printed.
    if (checker.ProblemCount() > MaxProblemsShown)
        Print(stdout, wxString::Format("... and %llu more problems",
                                       checker.ProblemCount() - MaxProblemsShown));
    // Companion problems are all printed, outside the limit above, and are added to the total: 250
    // in the pair and 2 here are reported as 252.
    const wxArrayString companions = CheckCompanionFiles(indexPath);
    for (const wxString& problem : companions) Print(stdout, problem);
    const unsigned long long found = checker.ProblemCount() + companions.size();
    if (found > 0) {
        Print(stdout, wxString::Format("%s: %llu problems", indexPath, found));
        return ExitProblems;
    }
    Print(stdout,
          wxString::Format("%s: %llu entries, %s text, no problems", indexPath,
                           (unsigned long long)checker.EntryCount(),
                           checker.Encoding() == TextEncoding::Utf8 ? "UTF-8" : "windows-1251"));
    return ExitOk;
}

// Loads each supplement into entries; false when one cannot be read.
bool AddSupplements(const std::vector<wxString>& supplements, std::vector<SourceEntry>& entries) {
    // Stops at the first file that cannot be read. Entries of earlier supplements are then already
    // in the list, so the caller must give up the conversion, as Convert does.
    for (const wxString& path : supplements) {
        TsvSource reader;
        std::vector<SourceEntry> added;
        wxString error;
        // The result is held back so that the problems of single lines are printed before the
        // error that ended the load.
        const bool ok = reader.Load(path, added, error);
        PrintProblems(reader.Problems());
        if (!ok) {
            Print(stderr, "orvik-mkdict: " + error);
            return false;
        }
        Print(stdout, wxString::Format("%s: %zu entries added", path, added.size()));
        // Supplements go behind the source's own entries, in the order of the --add options.
        for (SourceEntry& e : added) entries.push_back(std::move(e));
    }
    return true;
}

// The forms file for the entries of the pair with this index and text.
std::string BuildForms(const std::vector<SourceEntry>& entries, const std::string& text,
                       const std::string& index, const wxString& formsDir, size_t& pairs) {
    // Headwords are reduced with WordKey before they enter the set, so those sharing a key count
    // once. The index and text must be the final bytes: the forms file carries their identity, and
    // a later change to either would leave it not matching its pair.
    std::unordered_set<std::string> keys;
    for (const SourceEntry& e : entries) keys.insert(WordKey(e.headword));
    wxArrayString problems;
    const std::string forms =
        BuildFormsFile(formsDir, keys, IdentityOfPair(index, text), problems, pairs);
    PrintProblems(problems);
    return forms;
}

// ByName is a request to choose by the file's ending. main replaces it before calling Convert,
// whose last branch would read it as TSV.
enum class SourceFormat { ByName, Dictd, Tsv, WordNet, StarDict };

// Where --install puts a dictionary: the user's dictionary directory.
wxString UserDictionaryDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts, as the XDG rules ask: "/data" is used, while "data", an empty
    // value or an unset variable falls through to HOME.
    wxString base =
        dataHome != nullptr && dataHome[0] == '/' ? wxString::FromUTF8(dataHome) : wxString();
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        // The null test is needed because building a string from a null pointer is undefined.
        // Without HOME the result is "/.local/share".
        base = wxString::FromUTF8(home != nullptr ? home : "") + "/.local/share";
    }
    return base + "/orvik/dictionaries";
}

// A file name made from a StarDict file's: letters, digits, '-', '_' and '.' only.
wxString SafeBaseName(const wxString& path) {
    wxString name;
    // GetName drops the directory and the last extension, and each other character becomes one
    // underscore: "/tmp/My Dict.ifo" gives "My_Dict". Different names can therefore meet in one
    // result, as "a b" and "a_b" do.
    for (wxUniChar c : wxFileName(path).GetName()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        name += plain ? c : wxUniChar('_');
    }
    // The prefix keeps the file from being nameless or hidden: an empty name becomes "dictionary"
    // and ".x" becomes "dictionary.x".
    return name.empty() || name.StartsWith(".") ? "dictionary" + name : name;
}

// Runs the stages in a fixed order: load, supplement, prepare, build, check, write the pair, write
// the reverse index. A failure before the pair is written leaves the output files untouched. info
// is taken by value because a missing name is filled in on the way.
int Convert(SourceFormat format, const wxString& source, const wxString& indexPath,
            const std::vector<wxString>& supplements, const wxString& formsDir, DictionaryInfo info,
            TextEncoding encoding) {
    // Tested before the source is loaded, so a wrong output name is reported at once.
    if (!indexPath.EndsWith(".index"))
        return UsageError("the output file name must end in \".index\": " + indexPath);

    std::vector<SourceEntry> entries;
    wxString error;
    if (format == SourceFormat::StarDict) {
        StarDictSource reader;
        const bool ok = reader.Load(source, entries, error);
        PrintProblems(reader.Problems());
        if (!ok) {
            Print(stderr, "orvik-mkdict: " + error);
            return ExitProblems;
        }
        // The book name is a fallback: a name given with --name is already in info and wins.
        if (info.name.empty()) info.name = reader.BookName();
    } else if (format == SourceFormat::WordNet) {
        WordNetSource reader;
        const bool ok = reader.Load(source, entries, error);
        PrintProblems(reader.Problems());
        if (!ok) {
            Print(stderr, "orvik-mkdict: " + error);
            return ExitUsage;
        }
    } else if (format == SourceFormat::Dictd) {
        DictdSource reader;
        const bool ok = reader.Load(source, entries, error);
        PrintProblems(reader.Problems());
        if (!ok) {
            Print(stderr, "orvik-mkdict: " + error);
            return ExitUsage;
        }
        if (reader.InfoEntriesSkipped() > 0)
            Print(stdout, wxString::Format("%zu dictionary information entries left out",
                                           reader.InfoEntriesSkipped()));
    } else {
        TsvSource reader;
        const bool ok = reader.Load(source, entries, error);
        PrintProblems(reader.Problems());
        if (!ok) {
            Print(stderr, "orvik-mkdict: " + error);
            return ExitUsage;
        }
        // The number of skipped lines is the number of problems the reader noted.
        if (!reader.Problems().empty())
            Print(stdout, wxString::Format("%zu lines skipped", reader.Problems().size()));
    }

    // Added before Prepare, so supplement entries get the same preparation as the source's and end
    // up in the same index.
    if (!AddSupplements(supplements, entries)) return ExitUsage;

    DictionaryWriter writer(encoding);
    writer.Prepare(entries);
    PrintProblems(writer.Problems());
    // Looks at source and supplements together, after Prepare: a source without entries can still
    // be converted if a supplement brings some.
    if (entries.empty()) {
        Print(stderr, "orvik-mkdict: " + source + " holds no entry; nothing written.");
        return ExitProblems;
    }
    std::string text, index;
    if (!writer.Build(entries, text, index, error)) {
        Print(stderr, "orvik-mkdict: " + error);
        return ExitProblems;
    }
    // What is written must pass the same check that --check applies.
    DictionaryChecker checker;
    // Checks the bytes in memory, so a failed check costs nothing on disk. Unlike --check, this
    // prints every problem returned, without the limit of MaxProblemsShown.
    const std::vector<CheckProblem> problems = checker.Check(index, text);
    if (!problems.empty()) {
        for (const CheckProblem& p : problems)
            Print(stderr,
                  wxString::Format("orvik-mkdict: slot %lld: ", (long long)p.slot) + p.message);
        Print(stderr,
              "orvik-mkdict: the converted dictionary failed its check; nothing "
              "written.");
        return ExitProblems;
    }
    size_t pairs = 0;
    // Has to follow Build, since the forms file is bound to the identity of this very index and
    // text.
    const std::string forms = BuildForms(entries, text, index, formsDir, pairs);
    // The last choice for the name, after --name and a StarDict book name: "/tmp/de.index" gives
    // "de".
    if (info.name.empty()) info.name = wxFileName(indexPath).GetName();
    // The first step that changes the output files.
    if (!WriteFilePairAtomically(indexPath, text, index, forms, info, error)) {
        Print(stderr, "orvik-mkdict: " + error);
        return ExitUsage;
    }
    Print(stdout, wxString::Format("word index written; %zu irregular word forms", pairs));
    size_t keys = 0;
    // Opens the pair just written, so it cannot move up. If it fails, the new pair is already in
    // place although the exit status is 2.
    if (!WriteReverseIndex(indexPath, keys, error)) {
        Print(stderr, "orvik-mkdict: " + error);
        return ExitUsage;
    }
    Print(stdout, wxString::Format("reverse index written; %zu Bulgarian words and phrases", keys));
    const Cp1251Encoder& enc = writer.Encoder();
    Print(stdout, wxString::Format("%s: %zu entries, %zu bytes of text", indexPath, entries.size(),
                                   text.size()));
    // The counts describe losses of the conversion to windows-1251, so they are left out for UTF-8
    // text.
    if (writer.Encoding() == TextEncoding::Windows1251)
        Print(stdout, wxString::Format("windows-1251: %llu stress marks dropped, %llu other "
                                       "characters replaced",
                                       (unsigned long long)enc.StressMarksDropped(),
                                       (unsigned long long)enc.CharactersReplaced()));
    return ExitOk;
}

}  // namespace

// Reads the arguments from left to right in a fixed order: a mode that stands alone, then
// --windows-1251, then options with a value, then --install or a format, then source and output.
// The index first marks how far that has come and never passes the end of args.
int main(int argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk()) {
        std::fputs("orvik-mkdict: cannot initialise wxWidgets\n", stderr);
        return ExitUsage;
    }
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i) args.push_back(wxString::FromUTF8(argv[i]));

    // Help counts only as the sole argument. "--help x" runs on to the end of the parsing and is
    // refused there as an unknown option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(Usage, stdout);
        return ExitOk;
    }
    if (args.size() == 1 && args[0] == "--version") {
        PrintProgramVersion("orvik-mkdict");
        return ExitOk;
    }
    if (!args.empty() && args[0] == "--reverse") {
        if (args.size() != 2) return UsageError("--reverse takes one index file");
        size_t keys = 0;
        wxString error;
        if (!WriteReverseIndex(args[1], keys, error)) {
            Print(stderr, "orvik-mkdict: " + error);
            return ExitUsage;
        }
        Print(stdout,
              wxString::Format("reverse index written; %zu Bulgarian words and phrases", keys));
        return ExitOk;
    }
    if (!args.empty() && args[0] == "--check") {
        if (args.size() != 2) return UsageError("--check takes one index file");
        return Check(args[1]);
    }
    SourceFormat format = SourceFormat::ByName;
    size_t first = 0;
    std::vector<wxString> supplements;
    wxString formsDir;
    DictionaryInfo info;
    info.languages = kDefaultDictionaryLanguages;
    // The languages have a default that is not empty, so the value alone cannot show whether the
    // user chose it. These flags let the WordNet defaults below give way to what was asked for.
    bool named = false, languagesGiven = false;
    TextEncoding encoding = TextEncoding::Utf8;
    // Recognised in this one place. After "--add a.tsv" it would end the option loop and be
    // counted with the source and output, giving a usage error.
    if (first < args.size() && args[first] == "--windows-1251") {
        encoding = TextEncoding::Windows1251;
        ++first;
    }
    const std::vector<wxString> valued = {"--add", "--forms", "--name", "--languages", "--licence"};
    // Asking for first + 1 guarantees that a value follows. An option standing last, such as a
    // lone "--add", ends the loop and is caught by the count of remaining arguments.
    while (first + 1 < args.size() &&
           std::find(valued.begin(), valued.end(), args[first]) != valued.end()) {
        const wxString& option = args[first];
        const wxString& value = args[first + 1];
        if (option == "--add") {
            // --add collects its values over repeated use; for the other options the last one
            // given wins.
            supplements.push_back(value);
        } else if (option == "--forms") {
            formsDir = value;
        } else if (option == "--name") {
            // An empty name means "not given" to Convert, which would silently put another in its
            // place.
            if (value.empty()) return UsageError("--name takes a name");
            info.name = value;
            named = true;
        } else if (option == "--languages") {
            if (!IsLanguagePair(value))
                return UsageError("--languages takes two language codes, e.g. en-bg: " + value);
            info.languages = value;
            languagesGiven = true;
        } else {
            // What remains is --licence, since the loop lets in nothing outside the list above. An
            // option added to that list needs its own branch before this one.
            info.licence = value;
        }
        first += 2;
    }
    if (first < args.size() && args[first] == "--install") {
        if (args.size() - first != 2 || !args[first + 1].EndsWith(".ifo"))
            return UsageError("--install takes one StarDict .ifo file");
        const wxString dir = UserDictionaryDirectory();
        // wxPATH_MKDIR_FULL also makes missing parents and accepts a directory that already
        // exists. Mode 0700 keeps new directories to the user.
        if (!wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL)) {
            Print(stderr, "orvik-mkdict: cannot make the directory " + dir);
            return ExitUsage;
        }
        // The name comes from the .ifo file alone, so installing another file with the same
        // resulting name replaces the earlier dictionary.
        const wxString index = dir + "/" + SafeBaseName(args[first + 1]) + ".index";
        const int result = Convert(SourceFormat::StarDict, args[first + 1], index, supplements,
                                   formsDir, info, encoding);
        if (result == ExitOk) Print(stdout, "installed as " + index);
        return result;
    }
    if (first < args.size() && (args[first] == "--dictd" || args[first] == "--tsv" ||
                                args[first] == "--wordnet" || args[first] == "--stardict")) {
        // The condition above admits just these four words, so the last case can only be
        // --stardict.
        format = args[first] == "--dictd"     ? SourceFormat::Dictd
                 : args[first] == "--tsv"     ? SourceFormat::Tsv
                 : args[first] == "--wordnet" ? SourceFormat::WordNet
                                              : SourceFormat::StarDict;
        ++first;
    }
    if (args.size() - first != 2) return UsageError("expected a source and an output index");
    // Catches misplaced options that happen to leave two arguments. A file whose name begins with
    // a dash can be given as "./-name".
    for (size_t i = first; i < args.size(); ++i) {
        if (args[i].StartsWith("-")) return UsageError("unknown option " + args[i]);
    }
    const wxString& source = args[first];
    // Tests the format itself, so these defaults apply only when --wordnet was given; ByName never
    // turns into WordNet.
    if (format == SourceFormat::WordNet) {
        if (!named) info.name = "WordNet 3.0";
        if (!languagesGiven) info.languages = "en-en";
    }
    // The endings are compared with regard to case: "a.index" is dictd and "a.ifo" StarDict, while
    // "a.IFO" and "a.txt" are read as TSV.
    if (format == SourceFormat::ByName)
        format = source.EndsWith(".index") ? SourceFormat::Dictd
                 : source.EndsWith(".ifo") ? SourceFormat::StarDict
                                           : SourceFormat::Tsv;
    return Convert(format, source, args[first + 1], supplements, formsDir, info, encoding);
}
