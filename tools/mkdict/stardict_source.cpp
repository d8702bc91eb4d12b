// SPDX-License-Identifier: GPL-3.0-or-later
#include "stardict_source.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/zstream.h>

#include <map>
#include <set>
#include <unordered_map>

#include "dictionary/utf8_text.h"
#include "whole_file.h"

namespace {

// StarDict's own limit on a word's bytes.
constexpr std::size_t kMaxWordBytes = 256;
// Caps the messages about words without text. Words past the cap are still left out, just without
// a message.
constexpr std::size_t kMaxProblems = 100;

// Reads width bytes, most significant first: 00 00 01 02 gives 258. There is no bounds check here,
// so callers first make sure that at + width lies within bytes. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended into the result.
std::uint64_t BigEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Goes by the two leading bytes of the gzip format, which dictzip files share. The size test comes
// first, so an empty or one-byte file simply answers false.
bool IsGzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// The whole of a gzip (or dictzip) file, up to the limit.
bool Gunzip(const std::string& zipped, const wxString& name, std::string& out, wxString& error) {
    // Keeps wxWidgets from logging stream errors of its own; failures reach the user through error
    // alone.
    wxLogNull quiet;
    wxMemoryInputStream memory(zipped.data(), zipped.size());
    wxZlibInputStream zip(memory, wxZLIB_GZIP);
    out.clear();
    char buf[65536];
    for (;;) {
        zip.Read(buf, sizeof buf);
        const size_t n = zip.LastRead();
        out.append(buf, n);
        // Tested after each chunk, so out never grows more than one buffer past the limit, however
        // far the data would expand. Exactly 2 GiB still passes.
        if (out.size() > kMaxStarDictDataBytes) {
            error = name + ": decompresses to more than 2 GiB; refused.";
            return false;
        }
        // A read that yields nothing ends the loop too, so a stalled stream cannot keep it
        // running.
        if (n == 0 || zip.Eof()) break;
        if (!zip.IsOk()) break;
    }
    // The loop also stops on errors, so the reason is sorted out here: wxSTREAM_EOF is the
    // ordinary end of the data, and other errors mean damage.
    if (zip.GetLastError() != wxSTREAM_NO_ERROR && zip.GetLastError() != wxSTREAM_EOF) {
        error = name + ": damaged compressed data.";
        return false;
    }
    return true;
}

// Takes what stands between "&" and ";" and returns its character. Names are case-sensitive, and
// one that is not in the table comes back as it was written, "&foo;" for "foo", so no text is
// lost.
wxString DecodeCharacterReference(const wxString& name) {
    static const std::map<wxString, wxString> named = {
        {"lt", "<"},
        {"gt", ">"},
        {"amp", "&"},
        {"quot", "\""},
        {"apos", "'"},
        {"nbsp", wxString(wxUniChar(0xA0))},
        {"mdash", wxString(wxUniChar(0x2014))},
        {"ndash", wxString(wxUniChar(0x2013))},
        {"hellip", wxString(wxUniChar(0x2026))},
        {"copy", wxString(wxUniChar(0xA9))},
    };
    if (name.StartsWith("#")) {
        unsigned long code = 0;
        // "#x41" is read as hexadecimal from its third character and "#65" as decimal from its
        // second; both give "A". The length test protects name[1] when the name is a bare "#".
        const bool hex = name.Length() > 1 && (name[1] == 'x' || name[1] == 'X');
        // ToULong also fails on an empty number or trailing characters, so "#" and "#12a" end up
        // as U+FFFD below.
        const bool ok = hex ? name.Mid(2).ToULong(&code, 16) : name.Mid(1).ToULong(&code, 10);
        // Controls and what is no character stay out of the dictionary's text.
        if (!ok || code < 0x20 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            code == 0xFFFE || code == 0xFFFF)
            return wxString(wxUniChar(0xFFFD));
        return wxString(wxUniChar(static_cast<wxUint32>(code)));
    }
    const auto it = named.find(name);
    return it != named.end() ? it->second : "&" + name + ";";
}

// Tags after which the text goes on on a new line.
bool BreaksLine(const wxString& tag) {
    // Names are expected in lower case, without attributes or a trailing slash, as MarkupToText
    // prepares them. Both the opening and the closing tag may break the line, since Lines later
    // drops the blank lines this produces.
    static const std::set<wxString> tags = {
        "br",  "p",          "/p",          "div", "/div", "li",  "/li",   "tr",
        "/tr", "blockquote", "/blockquote", "h1",  "/h1",  "h2",  "/h2",   "h3",
        "/h3", "/def",       "def",         "ex",  "/ex",  "dd",  "/dd",   "dt",
        "/dt", "hr",         "ol",          "ul",  "/ol",  "/ul", "table", "/table"};
    return tags.count(tag) != 0;
}

// A field's text as the entry's lines, blank ones dropped.
wxArrayString Lines(const wxString& text) {
    // wxTOKEN_STRTOK treats a run of delimiters as one, so CR LF is a single break. Lines that
    // hold just spaces survive that and are dropped after trimming.
    wxArrayString lines;
    for (wxString line : wxStringTokenize(text, "\r\n", wxTOKEN_STRTOK)) {
        line.Trim(true).Trim(false);
        if (!line.empty()) lines.Add(line);
    }
    return lines;
}

}  // namespace

// Works in one pass from left to right. "<b>go</b><br/>a &lt; b" becomes "go", a line end and "a <
// b". Decoded characters go straight to out and are not scanned again, so "&lt;b&gt;" stays
// visible as "<b>" instead of being taken for a tag.
wxString MarkupToText(const wxString& markup) {
    wxString out;
    out.reserve(markup.length());
    size_t i = 0;
    const size_t n = markup.length();
    int hidden = 0;  // inside <script>, <style> or XDXF's <k> (the headword again)
    while (i < n) {
        const wxUniChar c = markup[i];
        if (c == '<') {
            const size_t close = markup.find('>', i + 1);
            if (close == wxString::npos) break;  // a cut tag: the rest is no text
            wxString tag = markup.Mid(i + 1, close - i - 1).Lower();
            tag.Trim(true).Trim(false);
            // Makes "<br/>" and "<br />" both come out as "br".
            if (tag.EndsWith("/")) tag.RemoveLast().Trim(true);
            // Cuts off attributes: "div class=x" becomes "div". BeforeFirst returns the whole
            // string when the character is absent, so the calls can be chained.
            tag = tag.BeforeFirst(' ').BeforeFirst('\t').BeforeFirst('\n');
            if (tag == "script" || tag == "style" || tag == "k") {
                ++hidden;
            } else if ((tag == "/script" || tag == "/style" || tag == "/k") && hidden > 0) {
                // The depth stops at 0. If a stray end tag took it to -1, the next <k> would raise
                // it to just 0 and its headword would show.
                --hidden;
            } else if (BreaksLine(tag)) {
                out += '\n';
            }
            i = close + 1;
            continue;
        }
        // Comes after the tag handling, because the end tag that lifts the hiding must still be
        // seen while text is hidden.
        if (hidden > 0) {
            ++i;
            continue;
        }
        if (c == '&') {
            const size_t semi = markup.find(';', i + 1);
            // Allows at most nine characters between "&" and ";", enough for "#x10FFFF". An "&"
            // with no ";" that near, as in "R&D", is ordinary text and is copied below.
            if (semi != wxString::npos && semi - i <= 10) {
                out += DecodeCharacterReference(markup.Mid(i + 1, semi - i - 1));
                i = semi + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// Collects the bytes of the files that share the .ifo's base name and leaves their checking to
// Parse. The small .ifo is read first, so a wrong path is refused before the large files are
// touched.
bool StarDictSource::Load(const wxString& ifoPath, std::vector<SourceEntry>& entries,
                          wxString& error) {
    StarDictFiles files;
    files.ifoName = ifoPath;
    if (!ifoPath.EndsWith(".ifo")) {
        error = ifoPath + ": a StarDict dictionary is given by its .ifo file.";
        return false;
    }
    const wxString base = ifoPath.Left(ifoPath.length() - 4);
    // Asks for the size before reading, so an oversized file is not loaded into memory first.
    if (wxFileName(ifoPath).GetSize() > kMaxStarDictIfoBytes) {
        error = ifoPath + ": too large for a StarDict .ifo file.";
        return false;
    }
    if (!ReadWholeFile(ifoPath, files.ifo, error)) return false;

    // The word list and the data, each plain or compressed.
    const auto readEither = [&](const wxString& plain, std::string& bytes, wxString& name) {
        // The plain file wins when both exist. Otherwise ".dict" becomes ".dict.dz" and ".idx"
        // becomes ".idx.gz". The name chosen here also appears in later messages.
        name = wxFileExists(plain) ? plain : plain + (plain.EndsWith(".dict") ? ".dz" : ".gz");
        if (!ReadWholeFile(name, bytes, error)) {
            error = "Cannot open " + plain + " or " + name + ".";
            return false;
        }
        // A file under the plain name may hold gzip data all the same, so its first bytes are
        // tested as well.
        if (name != plain || IsGzip(bytes)) {
            std::string unzipped;
            if (!Gunzip(bytes, name, unzipped, error)) return false;
            // Swapping avoids a copy of data that may be close to 2 GiB.
            bytes.swap(unzipped);
        }
        return true;
    };
    if (!readEither(base + ".idx", files.idx, files.idxName) ||
        !readEither(base + ".dict", files.dict, files.dictName))
        return false;
    files.synName = base + ".syn";
    // The synonyms are optional: without the file files.syn stays empty and Parse skips that step.
    // A file that exists but cannot be read is an error.
    if (wxFileExists(files.synName) && !ReadWholeFile(files.synName, files.syn, error))
        return false;
    return Parse(files, entries, error);
}

// Goes through the description, the word list, the data and the synonyms in that order, each step
// relying on the checks before it. New entries are appended to those already in entries. A failure
// in the synonyms comes after the words have been added, so a caller that gets false should not
// count on entries being unchanged.
bool StarDictSource::Parse(const StarDictFiles& files, std::vector<SourceEntry>& entries,
                           wxString& error) {
    const auto fail = [&](const wxString& file, const wxString& what) {
        error = file + ": " + what;
        return false;
    };

    // The description.
    if (files.ifo.size() > kMaxStarDictIfoBytes)
        return fail(files.ifoName, "too large for a .ifo file.");
    const wxString ifo = DecodeUtf8(files.ifo.data(), files.ifo.size());
    wxArrayString ifoLines = wxStringTokenize(ifo, "\r\n", wxTOKEN_STRTOK);
    if (ifoLines.empty() || ifoLines[0].Trim() != "StarDict's dict ifo file")
        return fail(files.ifoName,
                    "not a StarDict .ifo file (its first line is not "
                    "\"StarDict's dict ifo file\").");
    std::map<wxString, wxString> keys;
    for (size_t k = 1; k < ifoLines.size(); ++k) {
        // Splits at the first "=", so a value may contain "=" itself. Lines without one are
        // ignored, and a repeated key keeps its last value.
        const int equals = ifoLines[k].Find('=');
        if (equals != wxNOT_FOUND)
            keys[ifoLines[k].Left(equals).Trim()] = ifoLines[k].Mid(equals + 1);
    }
    // Leaves value alone when the key is missing, so the defaults set below stay in force, such as
    // 32 for the offset bits.
    const auto number = [&](const char* key, unsigned long long& value) {
        const auto it = keys.find(key);
        return it != keys.end() && it->second.ToULongLong(&value);
    };
    unsigned long long wordCount = 0, synCount = 0, idxSize = 0, offsetBits = 32;
    if (!number("wordcount", wordCount))
        return fail(files.ifoName, "no wordcount= line, or not a number.");
    if (keys.count("idxoffsetbits") &&
        (!number("idxoffsetbits", offsetBits) || (offsetBits != 32 && offsetBits != 64)))
        return fail(files.ifoName, "idxoffsetbits= must be 32 or 64.");
    // Checked only when the key is there and numeric. The size meant is that of the unpacked word
    // list.
    if (number("idxfilesize", idxSize) && idxSize != files.idx.size())
        return fail(files.idxName, wxString::Format("%zu bytes, but the .ifo says "
                                                    "idxfilesize=%llu.",
                                                    files.idx.size(), idxSize));
    bookName = keys.count("bookname") ? keys["bookname"].Trim(true).Trim(false) : wxString();
    // One letter per field, the same for every word. When it is empty, each field in the data
    // starts with its own type byte instead.
    const wxString types =
        keys.count("sametypesequence") ? keys["sametypesequence"].Trim() : wxString();

    // The word list: word, NUL, offset, size.
    struct Word {
        std::uint64_t offset, size;
    };
    const int offsetWidth = offsetBits == 64 ? 8 : 4;
    std::vector<std::pair<wxString, Word>> words;
    // wordCount is just a claim of the .ifo, so the reservation is bounded by the bytes at hand;
    // every word takes more than one byte.
    words.reserve(static_cast<size_t>(std::min<unsigned long long>(wordCount, files.idx.size())));
    size_t at = 0;
    while (at < files.idx.size()) {
        const size_t nul = files.idx.find('\0', at);
        if (nul == std::string::npos || nul - at >= kMaxWordBytes)
            return fail(files.idxName,
                        wxString::Format("word %zu at byte %zu has no end within %zu bytes.",
                                         words.size() + 1, at, kMaxWordBytes));
        // A record is the word, its NUL, the offset and a 4-byte size. With 32-bit offsets "cat"
        // at byte 0 has its NUL at 3 and needs 12 bytes, and the next word starts at 12.
        if (nul + 1 + offsetWidth + 4 > files.idx.size())
            return fail(files.idxName,
                        wxString::Format("ends within word %zu (cut short).", words.size() + 1));
        const Word w{BigEndian(files.idx, nul + 1, offsetWidth),
                     BigEndian(files.idx, nul + 1 + offsetWidth, 4)};
        // Written as a subtraction because offset + size could wrap around with 64-bit offsets.
        // The first test keeps the subtraction from going below zero. With 100 bytes of data,
        // offset 90 allows size 10 but not 11.
        if (w.offset > files.dict.size() || w.size > files.dict.size() - w.offset)
            return fail(files.idxName,
                        wxString::Format("word %zu points at bytes %llu to %llu, past the end "
                                         "of %s (%zu bytes).",
                                         words.size() + 1, (unsigned long long)w.offset,
                                         (unsigned long long)(w.offset + w.size), files.dictName,
                                         files.dict.size()));
        words.emplace_back(DecodeUtf8(files.idx.data() + at, nul - at), w);
        at = nul + 1 + offsetWidth + 4;
    }
    if (words.size() != wordCount)
        return fail(files.idxName, wxString::Format("holds %zu words, but the .ifo says "
                                                    "wordcount=%llu.",
                                                    words.size(), wordCount));

    // Each word's data as an entry.
    std::vector<size_t> entryOfWord(words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        // The range was checked when the word list was read, so substr cannot throw here.
        const std::string data = files.dict.substr(words[k].second.offset, words[k].second.size);
        SourceEntry e;
        e.headword = words[k].first;
        SourceSense sense;
        wxArrayString lines;
        size_t p = 0, field = 0;
        while (p < data.size()) {
            char type;
            if (!types.empty()) {
                if (field >= types.length()) break;
                type = static_cast<char>(types[field].GetValue());
            } else {
                type = data[p++];
            }
            // The last field of a fixed sequence carries neither a NUL nor a size and runs to the
            // end of the data. With types "tm", "abc", NUL, "def" gives "abc" as t and "def" as m.
            const bool last = !types.empty() && field + 1 == types.length();
            ++field;
            std::string bytes;
            if (type >= 'A' && type <= 'Z') {  // binary: a size, then the bytes
                std::uint64_t size = data.size() - p;
                if (!last) {
                    // A field that is cut short ends this word's data without failing the
                    // dictionary; lines gathered so far are kept.
                    if (p + 4 > data.size()) break;
                    size = BigEndian(data, p, 4);
                    p += 4;
                    if (size > data.size() - p) break;
                }
                p += size;
                continue;  // pictures and sounds have no place in the text
            }
            size_t end = last ? data.size() : data.find('\0', p);
            // A text field without its NUL takes what is left. p then ends one past the data,
            // which the loop condition allows for.
            if (end == std::string::npos) end = data.size();
            bytes = data.substr(p, end - p);
            p = end + 1;
            const wxString text = DecodeUtf8(bytes.data(), bytes.size());
            switch (type) {
                case 't':
                case 'y':
                    // Transcriptions do not count as text: a word that has nothing else gets no
                    // sense and is left out below.
                    if (!text.empty()) e.transcriptions.Add(text);
                    break;
                case 'h':
                case 'x':
                case 'g':
                case 'k':
                case 'w':
                    for (const wxString& l : Lines(MarkupToText(text))) lines.Add(l);
                    break;
                case 'r':  // a list of resource files
                    break;
                default:  // m, l and types not known yet: plain text
                    for (const wxString& l : Lines(text)) lines.Add(l);
                    break;
            }
        }
        if (!lines.empty()) {
            // All fields of a word make one sense: the first line is its text and the others
            // become notes.
            sense.text = lines[0];
            for (size_t l = 1; l < lines.size(); ++l) sense.notes.Add(lines[l]);
            e.senses.push_back(sense);
        } else if (problems.size() < kMaxProblems) {
            problems.Add(files.dictName + ": \"" + e.headword + "\" has no text; left out");
        }
        // Taken before the push, so it is the index the entry is about to get. SIZE_MAX marks a
        // word left out. If the second of three words has no text and entries was empty, the
        // values are 0, SIZE_MAX and 1.
        entryOfWord[k] = e.senses.empty() ? SIZE_MAX : entries.size();
        if (!e.senses.empty()) entries.push_back(std::move(e));
    }

    // Synonyms: another word for an entry, with the entry's text.
    if (!files.syn.empty()) {
        number("synwordcount", synCount);
        size_t s = 0, count = 0;
        // Held apart until the whole file and its count have been checked, so a damaged .syn adds
        // none of its synonyms.
        std::vector<SourceEntry> added;
        while (s < files.syn.size()) {
            const size_t nul = files.syn.find('\0', s);
            // A record is the word, its NUL and a 4-byte word number, whatever idxoffsetbits says:
            // "go" at byte 0 needs 7 bytes.
            if (nul == std::string::npos || nul - s >= kMaxWordBytes || nul + 5 > files.syn.size())
                return fail(files.synName,
                            wxString::Format("synonym %zu is cut short.", count + 1));
            const std::uint64_t target = BigEndian(files.syn, nul + 1, 4);
            // The target counts words of the .idx, not entries, so it is checked against words and
            // then translated through entryOfWord.
            if (target >= words.size())
                return fail(files.synName,
                            wxString::Format("synonym %zu points at word %llu of %zu.", count + 1,
                                             (unsigned long long)target, words.size()));
            // A synonym of a word that was left out is dropped silently but still counted, since
            // synwordcount covers the whole file.
            if (entryOfWord[target] != SIZE_MAX) {
                SourceEntry e = entries[entryOfWord[target]];
                e.headword = DecodeUtf8(files.syn.data() + s, nul - s);
                added.push_back(std::move(e));
            }
            ++count;
            s = nul + 5;
        }
        if (keys.count("synwordcount") && count != synCount)
            return fail(files.synName, wxString::Format("holds %zu synonyms, but the .ifo says "
                                                        "synwordcount=%llu.",
                                                        count, synCount));
        for (SourceEntry& e : added) entries.push_back(std::move(e));
    }
    return true;
}
