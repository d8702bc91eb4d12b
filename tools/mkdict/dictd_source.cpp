// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictd_source.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zstream.h>

#include <map>
#include <memory>

#include "cp1251_encoder.h"
#include "dictionary/letters.h"

namespace {

// Reads a dictionary in dictd format, an index of headwords with base-64 offsets and lengths
// beside a plain or gzipped data file, into SourceEntry records. Load reads the index, has
// ReadData bring the whole data into memory, cuts out each entry's bytes and passes them to
// ParseDictdEntry, which splits them into headword, transcriptions, senses and notes. Files that
// cannot be read end the load with an error, while a bad index line is noted in problems and
// skipped. The digits run A-Z, a-z, 0-9, "+" and "/" for 0 to 63; other characters give -1.
int DictdDigit(wxUniChar c) {
    if (c >= 'A' && c <= 'Z') return static_cast<int>(c.GetValue() - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<int>(c.GetValue() - 'a') + 26;
    if (c >= '0' && c <= '9') return static_cast<int>(c.GetValue() - '0') + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The part-of-speech tags of FreeDict, as the short labels of a Bulgarian dictionary.
wxString PartOfSpeechLabel(const wxString& tag) {
    static const std::map<wxString, wxString> labels = {
        {"n", wxString::FromUTF8("същ.")},
        {"v", wxString::FromUTF8("гл.")},
        {"adj", wxString::FromUTF8("прил.")},
        {"adv", wxString::FromUTF8("нареч.")},
        {"pn", wxString::FromUTF8("собств.")},
        {"phraseologicalUnit", wxString::FromUTF8("фраз.")},
        {"interjection", wxString::FromUTF8("межд.")},
        {"preposition", wxString::FromUTF8("предл.")},
        {"pronoun", wxString::FromUTF8("мест.")},
        {"conjunction", wxString::FromUTF8("съюз")},
        {"determiner", wxString::FromUTF8("опр.")},
        {"numeral", wxString::FromUTF8("числ.")},
        {"proverb", wxString::FromUTF8("посл.")},
        {"prefix", wxString::FromUTF8("представка")},
        {"suffix", wxString::FromUTF8("наставка")},
        {"particle", wxString::FromUTF8("част.")},
        {"postposition", wxString::FromUTF8("следлог")},
        {"symbol", wxString::FromUTF8("символ")},
    };
    auto it = labels.find(tag);
    // A tag that is not in the table is shown as it stands, so nothing is lost.
    return it != labels.end() ? it->second : tag;
}

bool IsDigits(const wxString& s, size_t from, size_t to) {
    // An empty range is not a number; otherwise a line or an ending of just "." would pass for
    // one.
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

// "3." alone (FreeDict puts it, indented, between two glosses of one translation).
bool IsBareNumber(const wxString& line) {
    wxString t = line;
    t.Trim(true).Trim(false);
    return t.length() >= 2 && t.Last() == '.' && IsDigits(t, 0, t.length() - 1);
}

// "2. text": the length of "2. ", or 0.
size_t NumberPrefixLength(const wxString& line) {
    size_t i = 0;
    while (i < line.length() && line[i] >= '0' && line[i] <= '9') ++i;
    // The dot and the space are both required: "2. text" gives 3 and "12. x" gives 4, but "2.5 kg"
    // and a bare "2." give 0.
    if (i == 0 || i + 1 >= line.length() || line[i] != '.' || line[i + 1] != ' ') return 0;
    return i + 2;
}

// A translation that goes on with more glosses carries the next gloss's number at its end.
wxString WithoutTrailingNumber(const wxString& text) {
    // "house 2." becomes "house". A text without a space is returned whole, which also keeps
    // Last() from being called on an empty string.
    const size_t space = text.rfind(' ');
    if (space != wxString::npos && text.Last() == '.' &&
        IsDigits(text, space + 1, text.length() - 1))
        return text.Left(space);
    return text;
}

// "//ˈɑkən// //ˈɑxən//", "/skˈəʊp/" or "/[baʃˈkoː]/" as the transcriptions without their slashes:
// "ˈɑkən", "ˈɑxən", "skˈəʊp", "[baʃˈkoː]".
wxArrayString SplitPronunciations(wxString s) {
    wxArrayString out;
    s.Trim(true).Trim(false);
    while (!s.empty()) {
        wxString item;
        // The double slash must be tried before the single one, which would find an empty
        // transcription between the first two slashes. Each pass removes a closed pair or takes
        // all that is left, so the loop ends even when a slash is never closed.
        if (s.StartsWith("//") && s.find("//", 2) != wxString::npos) {
            const size_t end = s.find("//", 2);
            item = s.Mid(2, end - 2);
            s = s.Mid(end + 2);
        } else if (s.StartsWith("/") && s.find('/', 1) != wxString::npos) {
            const size_t end = s.find('/', 1);
            item = s.Mid(1, end - 1);
            s = s.Mid(end + 1);
        } else {
            item = s;
            s.clear();
        }
        item.Trim(true).Trim(false);
        // A phonetic transcription keeps its brackets: the entry page prefers the phonemic ones.
        if (item == "[]") item.clear();
        // A transcription given twice is kept once, at its first place.
        if (!item.empty() && out.Index(item) == wxNOT_FOUND) out.Add(item);
        s.Trim(false);
    }
    return out;
}

// Wiktionary links left in the text: "[[target|shown]]" shows as "shown", "[[word]]" as "word".
wxString WithoutWikiLinks(const wxString& line) {
    wxString out;
    size_t pos = 0;
    for (;;) {
        const size_t open = line.find("[[", pos);
        // close is npos both when there is no "[[" and when one is never closed, so a single test
        // ends the loop. An unclosed "[[" then stays in the text as written.
        const size_t close = open == wxString::npos ? open : line.find("]]", open + 2);
        if (close == wxString::npos) break;
        out += line.Mid(pos, open - pos);
        const wxString inner = line.Mid(open + 2, close - open - 2);
        // What follows the last bar is shown: "see [[run|running]] fast" becomes "see running
        // fast".
        const size_t bar = inner.rfind('|');
        out += bar == wxString::npos ? inner : inner.Mid(bar + 1);
        pos = close + 2;
    }
    return out + line.Mid(pos);
}

struct HeaderLine {
    wxString headword;
    wxString pronunciations;
    wxString partOfSpeech;
};

// "abandon //əˈbæn.dən// <v>": headword, pronunciations, part of speech.
HeaderLine SplitHeader(const wxString& line) {
    HeaderLine h;
    wxString rest = line;
    rest.Trim(true);
    // The tag is taken off the end first, so the search for the pronunciations sees only what
    // stands before it. In "run <v>" the tag starts at 3 of 7 characters, and Mid(5, 1) gives "v".
    const size_t tag = rest.rfind(" <");
    if (rest.EndsWith(">") && tag != wxString::npos) {
        h.partOfSpeech = rest.Mid(tag + 2, rest.length() - tag - 3);
        rest = rest.Left(tag);
    }
    // The space is part of the search, so a headword like "and/or" keeps its slash. The slashes of
    // the pronunciations stay on for SplitPronunciations.
    const size_t slash = rest.find(" /");
    if (slash != wxString::npos) {
        h.pronunciations = rest.Mid(slash + 1);
        rest = rest.Left(slash);
    }
    h.headword = rest.Trim(true).Trim(false);
    return h;
}

}  // namespace

// The most significant digit comes first: "Bk" is 1 * 64 + 36 = 100. value is written only on
// success.
bool DecodeDictdNumber(const wxString& digits, std::uint64_t& value) {
    if (digits.empty()) return false;
    std::uint64_t v = 0;
    for (wxString::const_iterator it = digits.begin(); it != digits.end(); ++it) {
        const int d = DictdDigit(*it);
        // The limit is tested before multiplying, as an unsigned overflow would wrap silently to a
        // wrong offset.
        if (d < 0 || v > (UINT64_MAX - static_cast<std::uint64_t>(d)) / 64) return false;
        v = v * 64 + static_cast<std::uint64_t>(d);
    }
    value = v;
    return true;
}

bool IsDictdInfoHeadword(const wxString& headword) {
    return headword.StartsWith("00-database") || headword.StartsWith("00database");
}

SourceEntry ParseDictdEntry(const wxString& indexHeadword, const wxString& text) {
    wxArrayString lines;
    for (wxString line : wxStringTokenize(text, "\n", wxTOKEN_STRTOK)) {
        // Only the right end is trimmed. An indented "  2. x" therefore does not start with a
        // number and joins the notes of the sense before it, if there is one.
        line.Trim(true);
        if (!line.empty()) lines.Add(line);
    }

    SourceEntry entry;
    entry.headword = indexHeadword;
    size_t first = 0;
    wxString label;
    if (!lines.empty()) {
        const HeaderLine h = SplitHeader(lines[0]);
        // The first line names the entry when its letters are those of the index headword;
        // it keeps the headword's own capitals, hyphens and accents, which the index folds away.
        if (!h.headword.empty() &&
            CompareHeadwords(InCp1251(h.headword), InCp1251(indexHeadword)) == 0) {
            entry.headword = h.headword;
            entry.transcriptions = SplitPronunciations(h.pronunciations);
            if (!h.partOfSpeech.empty()) label = PartOfSpeechLabel(h.partOfSpeech);
            // The header is used up only when it matched; otherwise the first line is read below
            // as part of the translation, and the index headword stays.
            first = 1;
        }
    }

    // The whole entry is scanned beforehand, because a trailing number can stand on a line before
    // the bare one. Without a bare number, an ending such as "see 5." is taken as real text and
    // kept.
    bool hasBareNumbers = false;
    for (size_t i = first; i < lines.size(); ++i) hasBareNumbers |= IsBareNumber(lines[i]);

    for (size_t i = first; i < lines.size(); ++i) {
        const wxString line = WithoutWikiLinks(lines[i]);
        if (IsBareNumber(line)) continue;
        const size_t number = NumberPrefixLength(line);
        // A numbered line opens a sense, and so does the first line when no sense exists yet;
        // other lines become notes of the latest sense. "1. home", "a remark", "2. house" give two
        // senses, the first with one note.
        if (number > 0 || entry.senses.empty()) {
            SourceSense sense;
            sense.label = label;
            sense.text = number > 0 ? line.Mid(number) : line;
            if (hasBareNumbers) sense.text = WithoutTrailingNumber(sense.text);
            entry.senses.push_back(sense);
        } else {
            entry.senses.back().notes.Add(line);
        }
    }
    // An entry with only a header still gets one sense with an empty text, or its part of speech
    // would be lost.
    if (entry.senses.empty() && !label.empty()) {
        SourceSense sense;
        sense.label = label;
        entry.senses.push_back(sense);
    }
    return entry;
}

bool DictdSource::ReadData(const wxString& indexPath, std::string& data, wxString& error) {
    wxString base = indexPath;
    // On success base loses the suffix, so "x.index" leads to "x.dict" or "x.dict.dz".
    if (!base.EndsWith(".index", &base)) {
        error = "The dictd index " + indexPath + " does not end in \".index\".";
        return false;
    }
    const wxString plain = base + ".dict";
    const wxString zipped = base + ".dict.dz";
    // The plain file wins when both exist; the zipped one is only looked for without it.
    const bool isZipped = !wxFileName::FileExists(plain);
    const wxString path = isZipped ? zipped : plain;
    if (!wxFileName::FileExists(path)) {
        error = "Neither " + plain + " nor " + zipped + " exists.";
        return false;
    }
    wxFFileInputStream file(path);
    if (!file.IsOk()) {
        error = "Cannot open " + path + ".";
        return false;
    }
    // Declared after file, which it reads from, so that it is destroyed before it.
    std::unique_ptr<wxInputStream> zip;
    wxInputStream* in = &file;
    if (isZipped) {
        zip = std::make_unique<wxZlibInputStream>(file, wxZLIB_GZIP);
        in = zip.get();
    }
    char buf[65536];
    for (;;) {
        in->Read(buf, sizeof buf);
        const size_t n = in->LastRead();
        // Appended before the tests for the end, so the last, shorter block is kept.
        data.append(buf, n);
        if (n == 0 || in->Eof()) break;
        if (in->GetLastError() != wxSTREAM_NO_ERROR) {
            error = "Cannot read " + path + " (damaged or truncated).";
            return false;
        }
    }
    // The loop leaves on an empty read before it looks at the error, so a failure there is caught
    // only here. Reaching the end of the file is not a failure.
    if (in->GetLastError() != wxSTREAM_NO_ERROR && in->GetLastError() != wxSTREAM_EOF) {
        error = "Cannot read " + path + " (damaged or truncated).";
        return false;
    }
    return true;
}

bool DictdSource::Load(const wxString& indexPath, std::vector<SourceEntry>& entries,
                       wxString& error) {
    wxFFile indexFile;
    wxString indexText;
    {
        wxLogNull quiet;  // the caller reports the failure in its own words
        if (!indexFile.Open(indexPath, "rb") || !indexFile.ReadAll(&indexText, wxConvUTF8)) {
            error = "Cannot read the dictd index " + indexPath + ".";
            return false;
        }
    }
    std::string data;
    // Both files are read before the first entry is added, so a failed Load leaves entries as it
    // was.
    if (!ReadData(indexPath, data, error)) return false;

    size_t lineNumber = 0;
    // Empty lines are returned as tokens too, so that lineNumber agrees with the line in the file.
    for (wxString line : wxStringTokenize(indexText, "\n", wxTOKEN_RET_EMPTY_ALL)) {
        ++lineNumber;
        if (line.EndsWith("\r")) line.RemoveLast();
        if (line.empty()) continue;
        const wxArrayString fields = wxStringTokenize(line, "\t", wxTOKEN_RET_EMPTY_ALL);
        std::uint64_t offset = 0, length = 0;
        // Empty fields are kept by the tokenizer, so a missing headword is noticed here and does
        // not shift the offset into its place. Fields after the third are ignored.
        if (fields.size() < 3 || fields[0].empty() || !DecodeDictdNumber(fields[1], offset) ||
            !DecodeDictdNumber(fields[2], length)) {
            problems.Add(
                wxString::Format("%s:%zu: not a dictd index line (headword TAB offset "
                                 "TAB length); skipped",
                                 indexPath, lineNumber));
            continue;
        }
        const wxString& headword = fields[0];
        if (IsDictdInfoHeadword(headword)) {
            ++infoEntriesSkipped;
            continue;
        }
        // Written as a subtraction because offset + length could wrap around. With 100 bytes of
        // data, offset 90 and length 20, 20 is more than the 10 left, and the entry is skipped.
        if (offset > data.size() || length > data.size() - offset) {
            problems.Add(
                wxString::Format("%s:%zu: the entry of \"%s\" lies past the end of the "
                                 "data (%zu bytes); skipped",
                                 indexPath, lineNumber, headword, data.size()));
            continue;
        }
        const wxString text = wxString::FromUTF8(data.data() + offset, length);
        // An empty result from a non-empty range means that the conversion failed. An entry of
        // length 0 passes and yields a headword without senses.
        if (text.empty() && length > 0) {
            problems.Add(
                wxString::Format("%s:%zu: the entry of \"%s\" is not valid UTF-8; "
                                 "skipped",
                                 indexPath, lineNumber, headword));
            continue;
        }
        entries.push_back(ParseDictdEntry(headword, text));
    }
    // Skipped lines do not make the load fail; the caller learns of them from problems.
    return true;
}
