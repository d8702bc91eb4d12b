// SPDX-License-Identifier: GPL-3.0-or-later
// The StarDict reader on hostile files, and the writer and checker after it, which must accept
// whatever the reader makes of them. The first three bytes give the lengths of the .ifo (in
// pairs of bytes), the .idx and the .syn that follow; the rest is the .dict.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "mkdict/dictionary_checker.h"
#include "mkdict/dictionary_writer.h"
#include "mkdict/stardict_source.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const auto take = [&rest](std::size_t n) {
        n = std::min(n, rest.size());
        std::string piece = rest.substr(0, n);
        rest.erase(0, n);
        return piece;
    };
    StarDictFiles files;
    files.ifo = take(std::size_t{data[0]} * 2);
    files.idx = take(data[1]);
    files.syn = take(data[2]);
    files.dict = rest;
    files.ifoName = "f.ifo", files.idxName = "f.idx", files.dictName = "f.dict";
    files.synName = "f.syn";

    std::vector<SourceEntry> entries;
    StarDictSource reader;
    wxString error;
    if (!reader.Parse(files, entries, error)) return 0;
    DictionaryWriter writer;
    writer.Prepare(entries);
    std::string text, index;
    if (writer.Build(entries, text, index, error)) {
        DictionaryChecker checker;
        if (!checker.Check(index, text).empty()) std::abort();  // the writer made a bad pair
    }
    return 0;
}
