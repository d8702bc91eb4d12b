// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary_writer.h"

#include <wx/log.h>

#include <algorithm>
#include <numeric>

#include "dictionary/dictionary.h"
#include "dictionary/letters.h"
#include "dictionary/word_forms.h"
#include "dictionary/word_index.h"
#include "pair_commit.h"
#include "word_index_writer.h"

namespace {

// The lowest byte goes first: 528 (0x210) is appended as 10 02 00 00 in hex, the layout the
// checker reads back.
void AppendLittleEndian32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// Must run before Build, which writes the entries in the order it is given. Works in three passes:
// normalise and filter the headwords, sort them, then merge duplicates.
void DictionaryWriter::Prepare(std::vector<SourceEntry>& entries) {
    // The order must be that of the headwords as the text file holds them: "éclair" is filed
    // under "eclair" once its accent is gone.
    std::vector<SourceEntry> kept;
    kept.reserve(entries.size());
    for (SourceEntry& e : entries) {
        wxString h;
        if (encoding == TextEncoding::Utf8) {
            h = FoldHeadwordAccents(e.headword);
        } else {
            // Encoding and decoding each byte again gives the headword exactly as the windows-1251
            // file can hold it, replacements included.
            std::string bytes;
            encoder.Encode(e.headword, bytes);
            for (unsigned char b : bytes) h += Cp1251Encoder::Decode(b);
        }
        h.Replace("\t", " ");
        // A line end inside a headword would cut it short when it is read back, as HeadwordAt
        // stops at the first CR or LF.
        h.Replace("\r", " ");
        h.Replace("\n", " ");
        h.Trim(true).Trim(false);
        if (TrimToLetters(h).empty()) {
            problems.Add(h.empty() ? wxString("an entry without a headword was left out")
                                   : "the headword \"" + h +
                                         "\" has no letter to look it up by; left out");
            continue;
        }
        if (h.length() > kMaxHeadwordBytes) {
            // The reader stops at that length, so no lookup could reach the entry.
            problems.Add(
                wxString::Format("the headword \"%s...\" is longer than %zu characters; "
                                 "left out",
                                 h.Left(40), kMaxHeadwordBytes));
            continue;
        }
        e.headword = h;
        kept.push_back(std::move(e));
    }

    // Sorts positions instead of entries, so the comparisons move only small numbers and kept
    // stays in source order.
    std::vector<std::uint32_t> order(kept.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return CompareHeadwords(kept[a].headword, kept[b].headword) < 0;
    });

    std::vector<SourceEntry> merged;
    merged.reserve(kept.size());
    size_t run = 0;
    while (run < order.size()) {
        size_t end = run + 1;
        while (end < order.size() &&
               CompareHeadwords(kept[order[run]].headword, kept[order[end]].headword) == 0)
            ++end;
        // Within a run of equal keys, the first entry of each distinct headword string takes
        // in the later ones, keeping the source order.
        const size_t firstOfRun = merged.size();
        for (size_t k = run; k < end; ++k) {
            SourceEntry& e = kept[order[k]];
            // Searching from the start of the run is enough, since identical strings compare equal
            // and so share a run. If headwords X, Y, X have equal keys, the result is X, holding
            // the first and third entries, and then Y.
            auto same =
                std::find_if(merged.begin() + firstOfRun, merged.end(),
                             [&](const SourceEntry& m) { return m.headword == e.headword; });
            if (same != merged.end()) {
                MergeSourceEntry(*same, e);
            } else {
                merged.push_back(std::move(e));
            }
        }
        run = end;
    }
    entries.swap(merged);
}

// Each offset is the text size just before its entry is appended. With a marker of 3 bytes and
// entries of 20 and 30 bytes, the index holds 0, 23 and 53. After a failure, text and index hold
// partial data and EntriesWritten() keeps its earlier value.
bool DictionaryWriter::Build(const std::vector<SourceEntry>& entries, std::string& text,
                             std::string& index, wxString& error) {
    text.clear();
    index.clear();
    index.reserve((entries.size() + 1) * 4);
    const bool utf8 = encoding == TextEncoding::Utf8;
    if (utf8) text.assign(kUtf8Marker, kUtf8MarkerBytes);
    for (const SourceEntry& e : entries) {
        // Checked before the cast to 32 bits, which would otherwise cut the offset down silently.
        if (text.size() > UINT32_MAX) break;
        // The first entry starts at 0 all the same: the reader steps over the marker.
        AppendLittleEndian32(index, index.empty() ? 0u : static_cast<std::uint32_t>(text.size()));
        if (utf8)
            text += FormatEntryText(e).utf8_string();
        else
            encoder.Encode(FormatEntryText(e), text);
    }
    // Needed after the loop too, because the last entry may be the one that passes the limit. A
    // size of exactly UINT32_MAX still fits.
    if (text.size() > UINT32_MAX) {
        error = "The dictionary text would exceed 4 GiB, more than 32-bit offsets can address.";
        return false;
    }
    AppendLittleEndian32(index, static_cast<std::uint32_t>(text.size()));
    entriesWritten = entries.size();
    return true;
}

// The companions are built in memory from the same bytes that are committed, so they describe this
// very pair. BuildWordIndex takes index before text while CommitDictionaryPair takes text before
// index; both are strings, so the compiler would not notice a swap.
bool WriteFilePairAtomically(const wxString& indexPath, const std::string& text,
                             const std::string& index, const std::string& forms,
                             const DictionaryInfo& info, wxString& error) {
    const std::vector<CompanionFile> companions = {
        {WordIndex::PathFor(indexPath), BuildWordIndex(index, text)},
        {WordForms::PathFor(indexPath), forms},
        {InfoPathForIndex(indexPath), FormatDictionaryInfo(info)},
    };
    return CommitDictionaryPair(indexPath, text, index, error, CommitObserver(), companions);
}
