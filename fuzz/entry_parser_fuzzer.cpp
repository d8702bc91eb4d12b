// SPDX-License-Identifier: GPL-3.0-or-later
// The entry parser and the word helpers on any text, decoded as the dictionary decodes it.
#include <wx/strconv.h>

#include <cstddef>
#include <cstdint>

#include "dictionary/entry_parser.h"
#include "dictionary/letters.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static wxCSConv cp1251("windows-1251");
    const wxString text(reinterpret_cast<const char*>(data), cp1251, size);
    EntryRecord record;
    EntryParser(record).ParseEntry(text);
    const wxString trimmed = TrimToLetters(text);
    CompareHeadwords(trimmed, text);
    MatchPrefix(text, trimmed.Left(3));
    EditDistance(trimmed.Left(40), text.Left(40));
    WordList words(text);
    return 0;
}
