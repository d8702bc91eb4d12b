// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's readers (TSV text, dictd index and entries) and what follows them: the
// writer and the checker, which must accept whatever the writer makes of the input. The first
// byte picks the reader; for dictd the second says how much of the rest is the index.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "mkdict/dictd_source.h"
#include "mkdict/dictionary_checker.h"
#include "mkdict/dictionary_writer.h"
#include "mkdict/tsv_source.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::vector<SourceEntry> entries;
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (data[0] % 3) {
        case 0: {
            TsvSource tsv;
            tsv.Parse("fuzz.tsv", rest, entries);
            break;
        }
        case 1: {
            const std::size_t split = std::min<std::size_t>(std::size_t{data[1]} * 8, rest.size());
            const std::string dir = ScratchDirectory();
            WriteScratchFile(dir + "/d.index", data + 2, split);
            WriteScratchFile(dir + "/d.dict", data + 2 + split, rest.size() - split);
            DictdSource dictd;
            wxString error;
            dictd.Load(wxString(dir + "/d.index"), entries, error);
            break;
        }
        default: {
            const wxString text = wxString::FromUTF8(rest.data(), rest.size());
            entries.push_back(ParseDictdEntry(text.BeforeFirst('\n'), text));
            std::uint64_t value = 0;
            DecodeDictdNumber(text.Left(20), value);
            // The checker on the raw bytes too, as --check reads any pair of files.
            const std::size_t split = std::min<std::size_t>(std::size_t{data[1]} * 4, rest.size());
            DictionaryChecker raw;
            raw.Check(rest.substr(0, split), rest.substr(split));
            break;
        }
    }
    DictionaryWriter writer;
    writer.Prepare(entries);
    std::string text, index;
    wxString error;
    if (writer.Build(entries, text, index, error)) {
        DictionaryChecker checker;
        if (!checker.Check(index, text).empty()) std::abort();  // the writer made a bad pair
    }
    return 0;
}
