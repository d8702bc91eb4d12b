// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_index_writer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dictionary/pair_identity.h"
#include "dictionary/text_encoding.h"
#include "dictionary/utf8_text.h"
#include "dictionary/word_index.h"
#include "dictionary/word_key.h"

namespace {

// Builds a word index as one byte string from a dictionary's offset index and its text.
// BuildWordIndex makes one key per entry and counts gloss words over the whole text; the key block
// is written only after that, since a key's count can come from any entry. Each key's variants
// become records that point into the block and are sorted by bucket. The output is header, bucket
// table, records and key block, with integers stored low byte first.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put64(std::string& out, std::uint64_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}

// Reverses Put32. The caller makes sure that four bytes are there.
std::uint32_t Get32(const std::string& s, size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data() + at);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Just ASCII letters, so anything else ends a word: "don't" is counted as "don" and "t".
inline bool IsLatin(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Counts the English words of an entry's glosses: every line after the headword except the
// transcription.
void CountGlossWords(const char* p, size_t n,
                     std::unordered_map<std::string, std::uint32_t>& counts) {
    size_t i = 0;
    while (i < n && p[i] != '\r' && p[i] != '\n') ++i;  // the headword line
    // "[" marks a transcription only at the start of a line; in "a [b]" both words are counted.
    bool lineStart = true;
    while (i < n) {
        const char c = p[i];
        if (c == '\r' || c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == '[') {  // the transcription line
            while (i < n && p[i] != '\r' && p[i] != '\n') ++i;
            continue;
        }
        lineStart = false;
        if (!IsLatin(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        std::string word;
        // Setting bit 0x20 lower-cases an ASCII letter: "H" (0x48) becomes "h" (0x68).
        while (i < n && IsLatin(static_cast<unsigned char>(p[i])))
            word.push_back(static_cast<char>(p[i++] | 0x20));
        ++counts[word];
    }
}

struct Record {
    std::uint32_t hash;  // orders the records; the file keeps the tag
    std::uint32_t tag;
    std::uint32_t keyOffset;
};

}  // namespace

std::string BuildWordIndex(const std::string& index, const std::string& text) {
    // An entry runs from its own offset to the next one, so the last slot is only an end: 12 bytes
    // are 3 slots and 2 entries. An index too short for one slot counts as 1, which gives 0
    // entries instead of wrapping below zero.
    const size_t slots = index.size() >= 4 ? index.size() / 4 : 1;
    const std::uint32_t entries = static_cast<std::uint32_t>(slots - 1);

    std::vector<std::string> keys(entries);
    std::unordered_map<std::string, std::uint32_t> counts;
    const TextEncoding encoding = EncodingOfText(text);
    for (std::uint32_t s = 0; s < entries; ++s) {
        // Both ends are clamped so that from <= to <= text.size() holds for any offsets. Offsets
        // 40 and 30 give an empty range at 40.
        const size_t from = std::min<size_t>(
            std::max<size_t>(Get32(index, s * 4), TextStart(encoding)), text.size());
        const size_t to =
            std::min<size_t>(std::max<size_t>(Get32(index, s * 4 + 4), from), text.size());
        size_t at = from;
        while (at < to && (text[at] == '\r' || text[at] == '\n')) ++at;
        size_t end = at;
        while (end < to && text[end] != '\r' && text[end] != '\n') ++end;
        keys[s] = encoding == TextEncoding::Utf8 ? WordKey(DecodeUtf8(text.data() + at, end - at))
                                                 : WordKeyFromBytes(text.data() + at, end - at);
        // The length is stored in a single byte below.
        if (keys[s].size() > 255) keys[s].resize(255);
        CountGlossWords(text.data() + at, to - at, counts);
    }

    std::string keyBytes;
    std::vector<Record> records;
    records.reserve(static_cast<size_t>(entries) * 24);
    for (std::uint32_t s = 0; s < entries; ++s) {
        const std::string& key = keys[s];
        // An entry without a key gets no records, but the others keep their entry numbers.
        if (key.empty()) continue;
        const auto count = counts.find(key);
        // Where this key's data starts: entry number, count, length byte, key. "cat" takes 4 + 4 +
        // 1 + 3 = 12 bytes.
        const std::uint32_t offset = static_cast<std::uint32_t>(keyBytes.size());
        Put32(keyBytes, s);
        Put32(keyBytes, count == counts.end() ? 0 : count->second);
        keyBytes.push_back(static_cast<char>(key.size()));
        keyBytes += key;
        for (const std::string& v :
             DropVariants(key, WordIndexLayout::kPrefixLength, WordIndexLayout::kMaxDrops))
            records.push_back({KeyHash(v), RecordTag(KeyHash(v), key), offset});
    }

    // About four records to a bucket: one small read fetches a variant's records.
    std::uint32_t buckets = 1;
    while (buckets < records.size() / 4 && buckets < (1u << 30)) buckets <<= 1;
    // buckets is a power of two, so the low bits of the hash pick the bucket: 100 records give 32
    // buckets and mask 31.
    const std::uint32_t mask = buckets - 1;
    // Bucket comes first because the table below needs each bucket's records side by side. The
    // other two keys fix the order within it.
    std::sort(records.begin(), records.end(), [mask](const Record& a, const Record& b) {
        const std::uint32_t ba = a.hash & mask, bb = b.hash & mask;
        return ba != bb ? ba < bb
                        : (a.hash != b.hash ? a.hash < b.hash : a.keyOffset < b.keyOffset);
    });

    std::string out;
    out.reserve(WordIndexLayout::kHeaderSize + (size_t{buckets} + 1) * 4 + records.size() * 8 +
                keyBytes.size());
    out.append(WordIndexLayout::kMagic, 8);
    Put32(out, WordIndexLayout::kVersion);
    Put32(out, entries);
    Put32(out, buckets);
    Put32(out, 0);
    Put64(out, records.size());
    Put64(out, keyBytes.size());
    out.resize(WordIndexLayout::kIdentityAt, '\0');
    out += IdentityOfPair(index, text).Bytes();
    out.resize(WordIndexLayout::kHeaderSize, '\0');
    size_t r = 0;
    // Value b is the number of the first record in bucket b, and value b + 1 is where it ends,
    // hence one value more than there are buckets. Two buckets with 3 and 1 records give 0, 3, 4.
    for (std::uint32_t b = 0; b <= buckets; ++b) {
        while (r < records.size() && (records[r].hash & mask) < b) ++r;
        Put32(out, static_cast<std::uint32_t>(r));
    }
    for (const Record& rec : records) {
        Put32(out, rec.tag);
        Put32(out, rec.keyOffset);
    }
    out += keyBytes;
    return out;
}
