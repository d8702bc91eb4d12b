// SPDX-License-Identifier: GPL-3.0-or-later
#include "reverse_index_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "dictionary/bulgarian_words.h"
#include "dictionary/dictionary.h"
#include "dictionary/entry_parser.h"
#include "dictionary/pair_identity.h"
#include "dictionary/reverse_index.h"
#include "dictionary/word_index.h"
#include "dictionary/word_key.h"
#include "storage/atomic_file.h"

namespace {

// Collects the Bulgarian terms of every sense in an open dictionary, sorts them and lays them out
// as a binary file that leads from a term to slot and sense. BuildReverseIndex gathers one Record
// per term found, with the key's bytes in a shared pool, then sorts, drops repeats and writes
// header, offset table and records in that order. WriteReverseIndex opens the pair on disk, adds
// its identity and puts the result in place atomically.
struct Record {
    // An offset and not a pointer, because the pool moves in memory as it grows.
    std::uint32_t keyAt;
    std::uint32_t keyLength;
    std::int32_t slot;
    // The headword's frequency: higher sorts first, and 0 stands in when there is no word index.
    std::uint32_t rank;
    std::uint8_t sense;
};

// Writes the lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string ToUtf8(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace

std::string BuildReverseIndex(Dictionary& dictionary, const std::string& pairIdentityBytes,
                              std::size_t& keys) {
    std::string pool;
    std::vector<Record> records;
    WordIndex* words = dictionary.Words();
    // The last slot is left out. The subtraction is signed, so a count of 0 gives -1 and the loop
    // does not run.
    const std::int32_t entries = static_cast<std::int32_t>(dictionary.Count()) - 1;
    for (std::int32_t slot = 0; slot < entries; ++slot) {
        const wxString headword = dictionary.ReadHeadword(slot);
        // Takes no slot of its own: it belongs to the headword just read, so the two calls must
        // stay together and in this order.
        const wxString text = dictionary.ReadEntryText();
        EntryRecord entry;
        EntryParser(entry).ParseEntry(text);
        const std::uint32_t rank = words ? words->FrequencyOf(slot, WordKey(headword)) : 0;
        // The sense is stored in one byte; the limit keeps its number within 0 to 254.
        const std::size_t senses = std::min<std::size_t>(entry.senseTexts.size(), 255);
        for (std::size_t sense = 0; sense < senses; ++sense) {
            wxString senseText = entry.senseTexts[sense];
            // A joined continuation line is a line of its own.
            senseText.Replace("<br />", "; ");
            for (const std::string& key : BulgarianTermsOf(ToUtf8(senseText))) {
                // A key too long for the reader is not a word or a phrase anyone looks up.
                if (key.size() > 255) continue;
                // The offset is the pool's size before the key is appended below, so the record
                // has to be made first.
                records.push_back({static_cast<std::uint32_t>(pool.size()),
                                   static_cast<std::uint32_t>(key.size()), slot, rank,
                                   static_cast<std::uint8_t>(sense)});
                pool += key;
            }
        }
    }
    // Gives a view into the pool, valid because nothing is added to the pool from here on.
    const auto keyOf = [&pool](const Record& r) {
        return std::string_view(pool).substr(r.keyAt, r.keyLength);
    };
    // Rank depends on the slot alone, so records with the same key and slot end up side by side,
    // lowest sense first. The removal of repeats below needs exactly that: a key in senses 0 and 2
    // of one entry keeps sense 0.
    std::sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
        const int byKey = keyOf(a).compare(keyOf(b));
        if (byKey != 0) return byKey < 0;
        if (a.rank != b.rank) return a.rank > b.rank;
        if (a.slot != b.slot) return a.slot < b.slot;
        return a.sense < b.sense;
    });
    // An entry once per key: at the first sense that holds it.
    records.erase(std::unique(records.begin(), records.end(),
                              [&](const Record& a, const Record& b) {
                                  return a.slot == b.slot && keyOf(a) == keyOf(b);
                              }),
                  records.end());

    std::string out(ReverseIndexLayout::kMagic, 8);
    Put32(out, ReverseIndexLayout::kVersion);
    Put32(out, static_cast<std::uint32_t>(records.size()));
    // Fills with zero bytes up to the fixed place of the identity; the second resize does the same
    // up to the end of the header.
    out.resize(ReverseIndexLayout::kIdentityAt, '\0');
    out += pairIdentityBytes;
    out.resize(ReverseIndexLayout::kHeaderSize, '\0');
    std::uint32_t at = 0;
    keys = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Put32(out, at);
        // Six bytes follow each key: a zero byte, four for the slot and one for the sense. Keys of
        // 4 and 6 bytes give the offsets 0, 10 and 22.
        at += records[i].keyLength + 6;
        // Equal keys are neighbours after the sort, so a change from the record before marks a new
        // one.
        if (i == 0 || keyOf(records[i]) != keyOf(records[i - 1])) ++keys;
    }
    // One offset more than there are records, so the end of the last can be found like any other;
    // without records the table is a single 0.
    Put32(out, at);
    out.reserve(out.size() + at);
    // Must follow the same order and sizes as the offset table above.
    for (const Record& r : records) {
        out += keyOf(r);
        out += '\0';
        Put32(out, static_cast<std::uint32_t>(r.slot));
        out += static_cast<char>(r.sense);
    }
    return out;
}

// Needs index and text already on disk. An existing reverse index is replaced only after the new
// bytes are complete.
bool WriteReverseIndex(const wxString& indexPath, std::size_t& keys, wxString& error) {
    Dictionary dictionary(indexPath);
    if (!dictionary.IsOpen()) {
        error = "cannot open the dictionary " + indexPath;
        return false;
    }
    PairIdentity identity;
    if (!IdentityOfFiles(indexPath, TextPathForIndex(indexPath), identity)) {
        error = "cannot read the dictionary pair of " + indexPath;
        return false;
    }
    const std::string bytes = BuildReverseIndex(dictionary, identity.Bytes(), keys);
    const wxString path = ReverseIndex::PathFor(indexPath);
    if (!WriteFileAtomically(std::string(path.fn_str()), bytes)) {
        error = wxString::Format("cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    return true;
}
