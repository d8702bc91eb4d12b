// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup_command.h"

#include <wx/log.h>

#include <condition_variable>
#include <mutex>
#include <optional>

#include "dictionary/dictionary.h"
#include "dictionary/word_key.h"
#include "lookup/lookup.h"
#include "speech/speech.h"

namespace {

// Turns the arguments into one speech request or one dictionary query, prints the answer as UTF-8
// lines and returns an exit status. ParseArguments fills an Options, and RunLookupCommand passes
// it to SayText or opens a Dictionary, wraps it in a Lookup and switches on the mode. Results go
// to out and messages to err, so a caller can read the results alone. Problems with companions are
// printed last, because they are known only once the query has run.
const char kUsage[] =
    "Usage: orvik-lookup [--dict INDEX] [--entry | --prefix | --similar] [--] TEXT...\n"
    "       orvik-lookup --say [--voice en-gb|en-us|bg] [--wav FILE] [--] TEXT...\n"
    "Looks TEXT up in the dictionaries the program uses, in the order chosen in its settings\n"
    "(several arguments are joined with single spaces).\n"
    "  (no mode)   as the translation display: \"found\", \"shortened\" or \"not found\", then\n"
    "              for each dictionary that answers \"dictionary: NAME\" (when several may),\n"
    "              \"form: WORDS → BASE\" when a base form was used and the entry text, then\n"
    "              \"≈ SYNONYM (NAME)\" and the entry of each Bulgarian entry reached through\n"
    "              an English definition's synonyms; or the similar headwords when nothing\n"
    "              was found\n"
    "  --entry     the entry of exactly TEXT in the first dictionary that has it\n"
    "  --prefix    up to 10 headwords that begin with TEXT\n"
    "  --similar   headwords close to TEXT, best first: edits (a swap of neighbours is one),\n"
    "              a tab, the headword\n"
    "  --say       speaks TEXT with espeak-ng through the sound server, or into FILE (a WAV\n"
    "              file, replaced whole) with --wav; --voice: British English (en-gb, the\n"
    "              default), American English (en-us) or Bulgarian (bg)\n"
    "  --dict      one index file instead (default: the installed dictionaries,\n"
    "              share/orvik/dictionaries, and the user's own, "
    "~/.local/share/orvik/dictionaries)\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "Exit status: 0 found (or a non-empty list), 1 not found (or an empty list), 2 error.\n";

enum class Mode { Phrase, Entry, Prefix, Similar, Say };

// An empty indexPath means that --dict was not given. Since voice has a default, its value cannot
// show whether --voice was used; wavGiven and voiceGiven record that for the check against --say.
struct Options {
    Mode mode = Mode::Phrase;
    wxString indexPath;
    wxString text;
    std::string wavPath;
    bool wavGiven = false;
    std::string voice = "en-gb";
    bool voiceGiven = false;
};

// Parses args into options; on a usage error returns false with the reason in error.
bool ParseArguments(const std::vector<std::string>& args, Options& options, std::string& error,
                    bool& help) {
    bool modeGiven = false, textGiven = false, optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is text, because an option needs more than one character. After "--" the test
        // is off, so "-- --entry" looks up the word "--entry".
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // Left unset here: each branch below that does not choose a mode continues or returns
            // before mode is read.
            Mode mode;
            if (arg == "--") {
                optionsEnded = true;
                continue;
            } else if (arg == "--help" || arg == "-h") {
                // Returns at once, so no text is required and later arguments are not checked. A
                // mistake before --help is still reported.
                help = true;
                return true;
            } else if (arg == "--dict") {
                if (i + 1 >= args.size()) {
                    error = "--dict needs the path of an index file";
                    return false;
                }
                options.indexPath = wxString::FromUTF8(args[++i]);
                // FromUTF8 gives an empty string for invalid bytes, so one test covers both
                // causes. An empty path must not pass, since RunLookupCommand would take it as "no
                // --dict" and use the reader's dictionaries.
                if (options.indexPath.empty()) {
                    error = "the index path is empty or not valid UTF-8";
                    return false;
                }
                continue;
            } else if (arg == "--wav" || arg == "--voice") {
                if (i + 1 >= args.size() || args[i + 1].empty()) {
                    error = arg == "--wav" ? "--wav needs the path of the sound file"
                                           : "--voice needs en-gb, en-us or bg";
                    return false;
                }
                (arg == "--wav" ? options.wavPath : options.voice) = args[++i];
                (arg == "--wav" ? options.wavGiven : options.voiceGiven) = true;
                continue;
            } else if (arg == "--say") {
                mode = Mode::Say;
            } else if (arg == "--entry") {
                mode = Mode::Entry;
            } else if (arg == "--prefix") {
                mode = Mode::Prefix;
            } else if (arg == "--similar") {
                mode = Mode::Similar;
            } else {
                error = "unknown option " + arg;
                return false;
            }
            // Repeating the same mode is accepted, two different ones are not: "--entry --entry"
            // passes, "--entry --prefix" fails. modeGiven is needed because options.mode already
            // holds Phrase before a mode is read.
            if (modeGiven && mode != options.mode) {
                error = "give only one of --entry, --prefix, --similar and --say";
                return false;
            }
            options.mode = mode;
            modeGiven = true;
            continue;
        }
        const wxString word = wxString::FromUTF8(arg);
        // A failed conversion also gives an empty string; the length of arg tells it from an
        // argument that really is empty.
        if (word.empty() && !arg.empty()) {
            error = "the text is not valid UTF-8";
            return false;
        }
        // Tests the flag and not whether the text is empty, so an empty argument counts too: ""
        // followed by "a" gives " a".
        if (textGiven) options.text += ' ';
        options.text += word;
        textGiven = true;
    }
    if (!textGiven) {
        error = options.mode == Mode::Say ? "no text to say" : "no text to look up";
        return false;
    }
    // Checked after the loop because options may come in either order: "--wav a.wav --say hi" is
    // valid although --wav is read first.
    if (options.mode != Mode::Say && (options.wavGiven || options.voiceGiven)) {
        error = "--wav and --voice go with --say";
        return false;
    }
    // SayText dereferences the result of this same call without a test, so a name that gives no
    // voice has to stop here.
    if (!SpeechVoiceFromName(options.voice)) {
        error = "unknown voice " + options.voice + " (en-gb, en-us or bg)";
        return false;
    }
    return true;
}

void PrintList(const wxArrayString& list, std::ostream& out) {
    for (const wxString& item : list) out << item.utf8_string() << '\n';
}

// With --wav the outcome is the return value of SayToWavFile. Otherwise the outcome arrives
// through the Speaker's callback, and the function waits for it, so the command does not end
// before the speech is reported on.
int SayText(const Options& options, std::ostream& err) {
    const SpeechVoice voice = *SpeechVoiceFromName(options.voice);
    std::string problem;
    if (options.wavGiven) {
        if (SayToWavFile(options.text.utf8_string(), voice, options.wavPath, problem))
            return ExitFound;
        err << "orvik-lookup: " << problem << '\n';
        return ExitError;
    }
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<SpeechReport> report;
    // Declared after the mutex, the condition and the report, which its callback uses by
    // reference: locals are destroyed in reverse order, so these outlive the speaker. The lock
    // below is declared later still and releases the mutex before the speaker is destroyed.
    Speaker speaker(MakeSoundServerSink, {nullptr, [&](const SpeechReport& r) {
                                              std::lock_guard<std::mutex> lock(mutex);
                                              report = r;
                                              finished.notify_all();
                                          }});
    speaker.Say(options.text.utf8_string(), voice);
    // Taken only after Say has returned; held during the call, it would block a callback that
    // needs the mutex.
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers a report that came before the wait began, when the notification has
    // already passed, as well as spurious wakeups.
    finished.wait(lock, [&] { return report.has_value(); });
    if (report->outcome == SpeechOutcome::Finished) return ExitFound;
    err << "orvik-lookup: " << report->problem << '\n';
    return ExitError;
}

}  // namespace

std::string EntryTextAsLines(const wxString& text) {
    std::string lines = text.utf8_string();
    std::string result;
    result.reserve(lines.size() + 1);
    // Works on bytes, which is sound in UTF-8: the bytes of a multibyte character are never CR or
    // LF. "a\r\nb\rc" becomes "a\nb\nc\n", while an empty text stays empty and gets no line end.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r') {
            result += '\n';
            if (i + 1 < lines.size() && lines[i + 1] == '\n') ++i;
        } else {
            result += lines[i];
        }
    }
    if (!result.empty() && result.back() != '\n') result += '\n';
    return result;
}

int RunLookupCommand(const std::vector<std::string>& args, const ReaderDictionaries& readers,
                     std::ostream& out, std::ostream& err) {
    Options options;
    // Compared as a string with the paths on the shelf further down, so it must be spelt just as
    // FindDictionaries spells them.
    const wxString defaultIndex =
        readers.programDataDir + "/dictionaries/" + kInstalledDictionaryId + ".index";
    std::string error;
    bool help = false;
    if (!ParseArguments(args, options, error, help)) {
        err << "orvik-lookup: " << error << "\n" << kUsage;
        return ExitError;
    }
    if (help) {
        out << kUsage;
        return ExitFound;
    }

    // Comes before a dictionary is opened, so speech works where none can be.
    if (options.mode == Mode::Say) return SayText(options, err);

    // Remembered now, because the next line fills indexPath in and the path alone would no longer
    // show whether --dict was given.
    const bool oneDictionary = !options.indexPath.empty();
    if (!oneDictionary) options.indexPath = defaultIndex;
    // Opened without a log: the failure and the problems are told in the command's own words.
    Dictionary dictionary(options.indexPath);
    // Without --dict too, the installed index must open; the user's own dictionaries do not stand
    // in for it.
    if (!dictionary.IsOpen()) {
        err << "orvik-lookup: cannot open the dictionary " << options.indexPath.utf8_string()
            << " (or the .txt file beside it)\n";
        return ExitError;
    }
    Lookup lookup;
    if (oneDictionary) {
        lookup = Lookup(std::move(dictionary));
    } else {
        // The reader's dictionaries as the window has them, the installed one just opened
        // taking its own place among them; each checks its companions only when a lookup
        // needs them, as with --dict.
        Shelf shelf =
            FindDictionaries(DictionaryDirectories(readers.programDataDir, readers.userDataDir));
        ApplyDictionaryOrder(shelf, readers.storedOrder);
        for (ShelfDictionary& shelved : shelf)
            if (shelved.indexPath == defaultIndex && dictionary.IsOpen())
                shelved.dictionary = std::make_unique<Dictionary>(std::move(dictionary));
        OpenShelf(shelf, CompanionCheck::WhenNeeded);
        lookup = Lookup(std::move(shelf));
    }

    // Stays "not found" unless a branch below changes it, so those branches set it only when they
    // have something to print.
    int status = ExitNotFound;
    switch (options.mode) {
        case Mode::Say:  // spoken above, without a dictionary
            break;
        case Mode::Phrase: {
            // A text without letters finds nothing and has no similar words.
            const PageModel page = lookup.Look(options.text);
            // Similar headwords are printed as a help, but the status remains 1: the text itself
            // was not found.
            if (page.kind == PageKind::NotFound) {
                out << "not found\n";
                PrintList(page.similar, out);
                break;
            }
            out << (page.kind == PageKind::Found ? "found\n" : "shortened\n");
            for (const PageSection& section : page.sections) {
                if (page.headings)
                    out << "dictionary: " << section.dictionaryName.utf8_string() << '\n';
                if (!section.formNote.empty())
                    out << "form: " << section.formNote.utf8_string() << '\n';
                for (const wxString& entry : section.entries) out << EntryTextAsLines(entry);
            }
            for (const BridgeEntry& bridged : page.bridge) {
                // The three escaped bytes are U+2248 in UTF-8, the "≈" of the usage text.
                out << "\xE2\x89\x88 " << bridged.synonym.utf8_string() << " ("
                    << bridged.dictionaryName.utf8_string() << ")\n"
                    << EntryTextAsLines(bridged.entryText);
            }
            status = ExitFound;
            break;
        }
        case Mode::Entry: {
            for (const ShelfDictionary& shelved : lookup.Dictionaries()) {
                wxString entry;
                // enabled is tested first, so the pointer of a disabled dictionary is not
                // followed. The first dictionary with the entry ends the loop, and its entry is
                // the only one printed.
                if (!shelved.enabled ||
                    shelved.dictionary->LookupEntry(options.text, entry) != LookupFound)
                    continue;
                out << EntryTextAsLines(entry);
                status = ExitFound;
                break;
            }
            break;
        }
        case Mode::Prefix: {
            const wxArrayString matches = lookup.Suggestions(options.text);
            PrintList(matches, out);
            status = matches.empty() ? ExitNotFound : ExitFound;
            break;
        }
        case Mode::Similar: {
            // The typed text is folded and keyed once, each headword in the loop. The printed
            // number therefore counts edits between keys, not between the two spellings as shown.
            const std::string key = WordKey(FoldAccents(options.text));
            const wxArrayString similar = lookup.SimilarWords(options.text);
            for (const wxString& headword : similar)
                out << DamerauDistance(key, WordKey(headword)) << '\t' << headword.utf8_string()
                    << '\n';
            status = similar.empty() ? ExitNotFound : ExitFound;
            break;
        }
    }
    // Only what the lookup met: checking the companions it did not need would cost a read
    // through the whole dictionary.
    for (const ShelfDictionary& shelved : lookup.Dictionaries()) {
        // A dictionary on the shelf may have no open object, and then it has no problems to tell.
        if (!shelved.dictionary) continue;
        for (const wxString& problem : shelved.dictionary->CompanionProblemsSoFar())
            err << "orvik-lookup: " << problem.utf8_string() << '\n';
    }
    // Companion problems are messages only and leave the status as the query set it.
    return status;
}
