// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary_checker.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <utility>

#include "cp1251_encoder.h"
#include "dictionary/dictionary.h"
#include "dictionary/letters.h"
#include "dictionary/pair_identity.h"
#include "dictionary/word_forms.h"
#include "dictionary/word_index.h"

namespace {

// Builds the value from the highest byte down: bytes 10 02 00 00 (hex) give 0x200 and then 0x210,
// which is 528. The cast to unsigned char matters where char is signed, since a byte of 0x80 or
// more would otherwise be sign-extended and set all the higher bits. The caller must make sure
// that four bytes exist at that position.
std::uint32_t ReadLittleEndian32(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Counts a problem; its message is made only while the list has room.
template <typename Make>
void Keep(std::vector<CheckProblem>& problems, std::uint64_t& count, Make make) {
    // Counted before the room check, so ProblemCount() goes on rising after the list is full.
    ++count;
    if (problems.size() < kMaxProblemsKept) problems.push_back(make());
}

// Called only for slots above 0, so slot - 1 cannot wrap around.
CheckProblem NotAfter(std::uint64_t slot, std::uint64_t offset, std::uint64_t previous) {
    return {static_cast<std::int64_t>(slot),
            wxString::Format("offset %llu does not come after offset %llu of slot %llu",
                             (unsigned long long)offset, (unsigned long long)previous,
                             (unsigned long long)(slot - 1))};
}

}  // namespace

// Two limits of kMaxHeadwordBytes apply in turn, one to the line ends skipped and one to the
// headword itself, so at most twice that many bytes are looked at. For "\r\nabandon\r\n" at offset
// 0, the start moves to 2 and the scan stops at 9, which leaves the 7 bytes of "abandon" to
// decode.
wxString HeadwordAt(const std::string& text, std::uint64_t offset, TextEncoding encoding) {
    size_t i = offset;
    const size_t skipTo = std::min<std::uint64_t>(text.size(), offset + kMaxHeadwordBytes);
    while (i < skipTo && (text[i] == '\r' || text[i] == '\n')) ++i;
    const size_t start = i;
    const size_t stop = std::min<std::uint64_t>(text.size(), i + kMaxHeadwordBytes);
    while (i < stop && text[i] != '\r' && text[i] != '\n') ++i;
    std::wstring h;
    AppendDecodedText(encoding, text.data() + start, i - start, h);
    return wxString(h.data(), h.size());
}

// Runs the same check as CheckFiles, with both files already in memory. CheckPair asks only for
// slots below index.size() / 4, so the four-byte read stays inside the string. The encoding is
// worked out locally and the member that Encoding() returns is left as it was.
std::vector<CheckProblem> DictionaryChecker::Check(const std::string& index,
                                                   const std::string& text) {
    return CheckPair(
        index.size(), [&](std::uint64_t slot) { return ReadLittleEndian32(index, slot * 4); },
        text.size(),
        [&](std::uint64_t offset) {
            const TextEncoding encoding = EncodingOfText(text);
            return HeadwordAt(text, std::max(offset, TextStart(encoding)), encoding);
        });
}

// Walks the slots once in ascending order, comparing each with the one before it. One slot can
// yield several problems, for instance an offset that does not ascend and is not 0 where it should
// be the text size. A read failure inside the callbacks cannot stop the walk, so CheckFiles
// records it in a flag of its own.
std::vector<CheckProblem> DictionaryChecker::CheckPair(
    std::uint64_t indexBytes, const std::function<std::uint32_t(std::uint64_t)>& offsetAt,
    std::uint64_t textSize, const std::function<wxString(std::uint64_t)>& headwordAt) {
    // A wholly broken index has a problem at every slot: past kMaxProblemsKept they are only
    // counted, so the list stays small whatever the file.
    problemCount = 0;
    std::vector<CheckProblem> problems;
    // Rounds down to whole offsets, the last of which is the final one: 12 bytes make 3 slots and
    // 2 entries, and 10 bytes make 2 slots, 1 entry and a remainder reported at the end.
    const std::uint64_t count = indexBytes / 4;
    entryCount = count > 0 ? count - 1 : 0;

    if (count == 0) {
        Keep(problems, problemCount, [&] {
            return CheckProblem{0, "the index holds no offset at all, not even the final one"};
        });
    }
    std::uint64_t previous = 0;
    wxString previousHeadword;
    bool previousReadable = false;
    for (std::uint64_t slot = 0; slot < count; ++slot) {
        const std::uint64_t offset = offsetAt(slot);
        // The final slot marks the end of the text, not an entry, so it must equal the text size
        // exactly and no headword is read for it.
        const bool final = slot + 1 == count;
        if (final) {
            if (slot > 0 && offset <= previous) {
                Keep(problems, problemCount, [&] { return NotAfter(slot, offset, previous); });
            }
            if (offset != textSize) {
                Keep(problems, problemCount, [&] {
                    return CheckProblem{
                        static_cast<std::int64_t>(slot),
                        wxString::Format("the final offset is %llu, but the text file has %llu "
                                         "bytes",
                                         (unsigned long long)offset, (unsigned long long)textSize)};
                });
            }
            break;
        }
        // An offset equal to the text size gets no message here, but its headword is not read. The
        // next slot exposes it: with a text of 100 bytes and offsets 0, 100, 100, the final slot
        // is reported for not coming after 100.
        bool readable = offset < textSize;
        if (offset > textSize) {
            Keep(problems, problemCount, [&] {
                return CheckProblem{
                    static_cast<std::int64_t>(slot),
                    wxString::Format("offset %llu lies past the end of the text "
                                     "file (%llu bytes)",
                                     (unsigned long long)offset, (unsigned long long)textSize)};
            });
        } else if (slot == 0 && offset != 0) {
            Keep(problems, problemCount, [&] {
                return CheckProblem{0, wxString::Format("the first entry starts at offset %llu; "
                                                        "the bytes before it belong to no entry",
                                                        (unsigned long long)offset)};
            });
        }
        if (slot > 0 && offset <= previous) {
            Keep(problems, problemCount, [&] { return NotAfter(slot, offset, previous); });
            readable = false;
        }
        wxString headword;
        if (readable) {
            headword = headwordAt(offset);
            // A headword without letters is reported but still takes part in the order comparison
            // below.
            if (TrimToLetters(headword).empty()) {
                Keep(problems, problemCount, [&] {
                    return CheckProblem{static_cast<std::int64_t>(slot),
                                        headword.empty() ? wxString("the entry has no headword")
                                                         : "the headword \"" + headword +
                                                               "\" has no letter to look it up by"};
                });
            }
            // Only a strictly greater predecessor is a problem, since different entries may have
            // headwords that compare equal. After an unreadable slot there is no headword to
            // compare with, so the order check skips one step.
            if (previousReadable && CompareHeadwords(previousHeadword, headword) > 0) {
                Keep(problems, problemCount, [&] {
                    return CheckProblem{
                        static_cast<std::int64_t>(slot),
                        "the headword \"" + headword + "\" sorts before \"" + previousHeadword +
                            "\" of slot " +
                            wxString::Format("%llu", (unsigned long long)(slot - 1))};
                });
            }
        }
        // Kept even when the offset was bad, so each slot is judged against its direct neighbour.
        // Offsets 0, 50, 20, 30 give one problem, at slot 2, because 30 is compared with 20.
        previous = offset;
        previousHeadword = headword;
        previousReadable = readable;
    }
    // The leftover bytes are reported at slot count, one past the last whole offset. An index of 3
    // bytes therefore gets two problems: no offset at all, and a partial group.
    if (indexBytes % 4 != 0) {
        Keep(problems, problemCount, [&] {
            return CheckProblem{static_cast<std::int64_t>(count),
                                wxString::Format("the index ends with a partial group of %zu bytes",
                                                 static_cast<std::size_t>(indexBytes % 4))};
        });
    }
    return problems;
}

// Supplies CheckPair with callbacks that read from disk. The result is true when the files could
// be read, even if problems were found; after false, the contents of problems are not a complete
// check.
bool DictionaryChecker::CheckFiles(const wxString& indexPath, std::vector<CheckProblem>& problems,
                                   wxString& error) {
    wxLogNull quiet;  // the caller reports the failure in its own words
    const wxString textPath = TextPathForIndex(indexPath);
    wxFFile index, text;
    for (auto [file, path] : {std::pair{&index, indexPath}, std::pair{&text, textPath}}) {
        if (!wxFileName::FileExists(path) || !file->Open(path, "rb")) {
            error = "Cannot open " + path + ".";
            return false;
        }
    }
    const wxFileOffset indexBytes = index.Length(), textSize = text.Length();
    if (indexBytes < 0 || textSize < 0) {
        error = "Cannot read " + (indexBytes < 0 ? indexPath : textPath) + ".";
        return false;
    }

    // The index, a window at a time, as the check walks it in order.
    std::string window;
    // The window starts out empty, so the first slot asked for always fills it.
    std::uint64_t windowStart = 0;
    bool failed = false;
    auto offsetAt = [&](std::uint64_t slot) -> std::uint32_t {
        const std::uint64_t at = slot * 4;
        // Refills when the four bytes are not wholly inside the window. A full window of 65536
        // bytes serves 16384 slots, so slot 16384, at byte 65536, loads the next one.
        if (at < windowStart || at + 4 > windowStart + window.size()) {
            window.assign(64 * 1024, '\0');
            windowStart = at;
            const size_t n = index.Seek(static_cast<wxFileOffset>(at))
                                 ? index.Read(&window[0], window.size())
                                 : 0;
            window.resize(n);
            // CheckPair asks only for whole offsets within the measured length, so fewer than 4
            // bytes here means that reading failed. The 0 returned only lets the walk go on; the
            // flag makes CheckFiles return false.
            if (n < 4) {
                failed = true;
                return 0;
            }
        }
        return ReadLittleEndian32(window, at - windowStart);
    };
    char start[kUtf8MarkerBytes] = {};
    const size_t startBytes = text.Seek(0) ? text.Read(start, sizeof start) : 0;
    // Must be set before CheckPair runs, because headwordAt uses it both to step over the marker
    // and to decode. Passing startBytes keeps a file shorter than the marker from being judged by
    // bytes that were not read.
    encoding = EncodingOfText(start, startBytes);
    // Of the text, only as much as a headword may take after its line ends.
    std::string piece;
    auto headwordAt = [&](std::uint64_t offset) -> wxString {
        // The marker is no part of the first headword.
        offset = std::max<std::uint64_t>(offset, TextStart(encoding));
        // Twice the limit covers the longest run of line ends HeadwordAt skips plus the longest
        // headword it takes.
        piece.assign(2 * kMaxHeadwordBytes, '\0');
        const size_t n =
            text.Seek(static_cast<wxFileOffset>(offset)) ? text.Read(&piece[0], piece.size()) : 0;
        piece.resize(n);
        if (n == 0) failed = true;
        return HeadwordAt(piece, 0, encoding);
    };
    problems = CheckPair(static_cast<std::uint64_t>(indexBytes), offsetAt,
                         static_cast<std::uint64_t>(textSize), headwordAt);
    // Failures in the callbacks come to light only here, once the whole walk is over.
    if (failed || index.Error() || text.Error()) {
        error = "Cannot read " + (index.Error() ? indexPath : textPath) + ".";
        return false;
    }
    return true;
}

wxArrayString CheckCompanionFiles(const wxString& indexPath) {
    wxLogNull quiet;
    wxArrayString problems;
    const wxString textPath = TextPathForIndex(indexPath);
    const wxString wordsPath = WordIndex::PathFor(indexPath);
    const wxString formsPath = WordForms::PathFor(indexPath);
    const bool haveWords = wxFileName::FileExists(wordsPath);
    const bool haveForms = wxFileName::FileExists(formsPath);
    // With neither companion there, the result is empty and the pair's identity is not worked out.
    if (!haveWords && !haveForms) return problems;
    PairIdentity pair;
    if (!IdentityOfFiles(indexPath, textPath, pair)) {
        problems.Add("Cannot read " + indexPath + " and " + textPath + " through.");
        return problems;
    }
    wxString error;
    if (haveWords) {
        wxFFile index(indexPath, "rb");
        const wxFileOffset bytes = index.IsOpened() ? index.Length() : 0;
        // The same entry count as in CheckPair: 12 bytes give 2. An index that did not open or
        // holds less than one offset gives 0 instead of wrapping below zero.
        const auto entries = static_cast<std::uint32_t>(bytes >= 4 ? bytes / 4 - 1 : 0);
        WordIndex words;
        if (!words.Open(wordsPath, entries, pair, error)) problems.Add(error);
    }
    // Checked whatever the word index gave, so both files can be reported in one call.
    if (haveForms) {
        WordForms forms;
        if (!forms.Load(formsPath, pair, error)) problems.Add(error);
    }
    return problems;
}
