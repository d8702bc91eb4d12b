// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary reader on an arbitrary index and text pair, and the entry parser on what it
// reads. The input's first byte says how many 4-byte offsets the index takes; the rest is text.
#include <cstddef>
#include <cstdint>

#include "dictionary/dictionary.h"
#include "dictionary/entry_parser.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t indexBytes = std::min<std::size_t>(std::size_t{data[0]} * 4, size - 1);
    const std::string dir = ScratchDirectory();
    WriteScratchFile(dir + "/en_bg.index", data + 1, indexBytes);
    WriteScratchFile(dir + "/en_bg.txt", data + 1 + indexBytes, size - 1 - indexBytes);

    Dictionary dictionary(wxString(dir + "/en_bg.index"));
    if (!dictionary.IsOpen()) return 0;
    for (std::uint32_t slot = 0; slot <= dictionary.Count() && slot < 64; ++slot) {
        const wxString headword = dictionary.ReadHeadword(static_cast<std::int32_t>(slot));
        EntryRecord record;
        EntryParser(record).ParseEntry(dictionary.ReadEntryText());
        if (!headword.empty()) dictionary.Find(headword);
    }
    for (const char* word : {"a", "cat", "zzz", ""}) {
        dictionary.Find(word);
        EntryRecord record;
        EntryParser(record).ParseEntry(dictionary.ReadEntryText());
        dictionary.PrefixMatches(word);
        dictionary.SimilarWords(word);
    }
    return 0;
}
