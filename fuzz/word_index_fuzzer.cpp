// SPDX-License-Identifier: GPL-3.0-or-later
// The word index and forms readers on arbitrary files beside a small sound dictionary, and the
// lookups that use them. The first byte holds flags: bit 0 writes the dictionary's identity into
// the word index's header, bit 1 gives the forms file a header naming the dictionary, so that
// the fuzzer gets past the identity check to what follows it. The next two bytes (little-endian)
// say how many of the rest are the word index; what remains is the forms file (after its header
// when bit 1 is set).
//
// With ORVIK_FUZZ_WRITE_SEEDS=DIR set, the target writes its seed corpus (the sound companions
// of the dictionary, and a few damaged ones) into DIR and exits.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/letters.h"
#include "dictionary/pair_identity.h"
#include "dictionary/word_forms.h"
#include "dictionary/word_index.h"
#include "fuzz_support.h"
#include "mkdict/dictionary_writer.h"
#include "mkdict/word_index_writer.h"

namespace {

struct Pair {
    std::string index, text;
    PairIdentity identity;
};

const char* const kHeadwords[] = {"be",   "child",      "feed",  "go",  "good",     "ice cream",
                                  "look", "look after", "mouse", "run", "take off", "went"};

const Pair& SoundPair() {
    static const Pair pair = [] {
        std::vector<SourceEntry> entries;
        for (const char* h : kHeadwords) {
            SourceEntry e;
            e.headword = h;
            e.senses.push_back(
                {wxString(), wxString::FromUTF8("превод; to look, to go"), wxArrayString()});
            entries.push_back(e);
        }
        DictionaryWriter writer;
        writer.Prepare(entries);
        Pair p;
        wxString error;
        if (!writer.Build(entries, p.text, p.index, error)) std::abort();
        p.identity = IdentityOfPair(p.index, p.text);
        return p;
    }();
    return pair;
}

const char kForms[] = "children\tchild\nfed\tfeed\nmice\tmouse\nran\trun\nwent\tgo\n";

std::string Input(std::uint8_t flags, const std::string& words, const std::string& forms) {
    std::string in(1, static_cast<char>(flags));
    in += static_cast<char>(words.size() & 0xFF);
    in += static_cast<char>((words.size() >> 8) & 0xFF);
    return in + words + forms;
}

void WriteSeeds(const std::string& dir) {
    const Pair& pair = SoundPair();
    const std::string words = BuildWordIndex(pair.index, pair.text);
    const std::string sound = FormsFileHeader(pair.identity) + kForms;
    const struct {
        const char* name;
        std::string bytes;
    } seeds[] = {
        {"sound", Input(0, words, sound)},
        {"sound-headers-given", Input(3, words, kForms)},
        {"truncated", Input(1, words.substr(0, words.size() / 2), sound.substr(0, 60))},
        {"older-versions",
         Input(0, words.substr(0, 8) + std::string("\2\0\0\0", 4) + words.substr(12),
               std::string("# orvik word forms 1\n") + kForms)},
        {"other-pair", Input(0, words.substr(0, 48) + std::string(16, '\x5a') + words.substr(64),
                             FormsFileHeader(PairIdentity()) + kForms)},
    };
    for (const auto& seed : seeds) {
        const std::string path = dir + "/" + seed.name;
        WriteScratchFile(path, reinterpret_cast<const std::uint8_t*>(seed.bytes.data()),
                         seed.bytes.size());
    }
}

// An answer must be a headword that matches what was asked, whatever the companions say.
void ExpectMatches(const wxString& asked, const wxString& entry) {
    const wxString headword = entry.BeforeFirst('\n').BeforeFirst('\r');
    if (CompareHeadwords(headword, asked) != 0) {
        std::fprintf(stderr, "asked \"%s\", answered with \"%s\"\n",
                     static_cast<const char*>(asked.utf8_str()),
                     static_cast<const char*>(headword.utf8_str()));
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    if (const char* seeds = std::getenv("ORVIK_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const Pair& pair = SoundPair();
    const std::uint8_t flags = data[0];
    const std::size_t wordsBytes =
        std::min<std::size_t>(data[1] | std::size_t{data[2]} << 8, size - 3);
    std::string words(reinterpret_cast<const char*>(data + 3), wordsBytes);
    std::string forms(reinterpret_cast<const char*>(data + 3 + wordsBytes), size - 3 - wordsBytes);
    if ((flags & 1) && words.size() >= WordIndexLayout::kHeaderSize)
        words.replace(WordIndexLayout::kIdentityAt, 16, pair.identity.Bytes());
    if (flags & 2) forms = FormsFileHeader(pair.identity) + forms;

    const std::string dir = ScratchDirectory();
    const auto write = [&](const char* name, const std::string& bytes) {
        WriteScratchFile(dir + "/" + name, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         bytes.size());
    };
    write("en_bg.index", pair.index);
    write("en_bg.txt", pair.text);
    write("en_bg.words", words);
    write("en_bg.forms", forms);

    Dictionary dictionary(wxString(dir + "/en_bg.index"));
    if (!dictionary.IsOpen()) std::abort();
    // The texts asked: headwords, inflected forms, phrases, near misses and a few from the input.
    std::vector<wxString> asked = {"went",       "children",  "looked after", "mice",
                                   "ice-creams", "takes off", "goods",        "lok",
                                   "runing",     "John's",    "fed up",       "look after him"};
    for (std::size_t at = 0; at + 4 <= forms.size() && asked.size() < 20; at += 7)
        asked.push_back(wxString::FromUTF8(forms.substr(at, 4)));
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const wxString& text = asked[i];
        wxString entry, note;
        if (dictionary.LookupEntry(text, entry) == LookupFound)
            ExpectMatches(TrimToLetters(text), entry);
        dictionary.LookupPhrase(WordList(text), entry, &note);
        // Most of the similar-word search reads the dictionary itself, which the dictionary
        // target covers: a few are enough here.
        if (i % 4 == 0) dictionary.GetSimilarWords(text);
    }
    if (WordIndex* index = dictionary.Words()) {
        for (const char* key : {"look", "lok", "a", "mouse", "icecream"}) {
            index->WithinTwoEdits(key);
            for (std::int32_t slot : index->SlotsOf(key)) index->FrequencyOf(slot, key);
        }
    }
    if (const WordForms* loaded = dictionary.Forms()) {
        for (const char* key : {"went", "children", "zz", "tries"}) loaded->Candidates(key);
    }
    return 0;
}
