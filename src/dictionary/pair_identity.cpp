// SPDX-License-Identifier: GPL-3.0-or-later
#include "pair_identity.h"

#include <wx/file.h>
#include <wx/log.h>

// Compiled in from the header rather than linked: every process that opens a dictionary would
// otherwise load one more shared library at start for a hash it rarely computes.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <memory>

namespace {

struct StateDeleter {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};
using HashState = std::unique_ptr<XXH3_state_t, StateDeleter>;

// Both sizes go first, so that bytes moved from the end of the index to the start of the text
// do not give the same hash.
HashState StartHash(std::uint64_t indexSize, std::uint64_t textSize) {
    HashState state(XXH3_createState());
    if (!state || XXH3_128bits_reset(state.get()) != XXH_OK) return nullptr;
    unsigned char sizes[16];
    for (int i = 0; i < 8; ++i) {
        sizes[i] = static_cast<unsigned char>(indexSize >> (8 * i));
        sizes[8 + i] = static_cast<unsigned char>(textSize >> (8 * i));
    }
    XXH3_128bits_update(state.get(), sizes, sizeof sizes);
    return state;
}

PairIdentity Finish(XXH3_state_t* state) {
    const XXH128_hash_t h = XXH3_128bits_digest(state);
    PairIdentity id;
    id.high = h.high64;
    id.low = h.low64;
    return id;
}

constexpr size_t kChunk = 64 * 1024;

bool HashFile(XXH3_state_t* state, wxFile& file, std::uint64_t size, char* buffer) {
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t got = file.Read(buffer, kChunk);
        if (got <= 0) return false;
        XXH3_128bits_update(state, buffer, static_cast<size_t>(got));
        done += static_cast<std::uint64_t>(got);
    }
    // A file that grew while it was read is not the one measured.
    return done == size && file.Eof();
}

}  // namespace

std::string PairIdentity::Bytes() const {
    std::string out(16, '\0');
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<char>(low >> (8 * i));
        out[8 + i] = static_cast<char>(high >> (8 * i));
    }
    return out;
}

PairIdentity PairIdentity::FromBytes(const unsigned char* b) {
    PairIdentity id;
    for (int i = 7; i >= 0; --i) {
        id.low = id.low << 8 | b[i];
        id.high = id.high << 8 | b[8 + i];
    }
    return id;
}

std::string PairIdentity::Hex() const {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint64_t part : {high, low}) {
        for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(part >> shift) & 0xF];
    }
    return out;
}

bool PairIdentity::FromHex(const std::string& text, PairIdentity& out) {
    if (text.size() != 32) return false;
    PairIdentity id;
    for (size_t i = 0; i < 32; ++i) {
        const char c = text[i];
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return false;
        std::uint64_t& part = i < 16 ? id.high : id.low;
        part = part << 4 | static_cast<std::uint64_t>(v);
    }
    out = id;
    return true;
}

PairIdentity IdentityOfPair(const std::string& index, const std::string& text) {
    HashState state = StartHash(index.size(), text.size());
    if (!state) return PairIdentity();
    XXH3_128bits_update(state.get(), index.data(), index.size());
    XXH3_128bits_update(state.get(), text.data(), text.size());
    return Finish(state.get());
}

bool IdentityOfFiles(const wxString& indexPath, const wxString& textPath, PairIdentity& out) {
    wxLogNull quiet;  // the caller says what a failure means
    wxFile index, text;
    if (!index.Open(indexPath) || !text.Open(textPath)) return false;
    const wxFileOffset indexSize = index.Length(), textSize = text.Length();
    if (indexSize < 0 || textSize < 0) return false;
    HashState state =
        StartHash(static_cast<std::uint64_t>(indexSize), static_cast<std::uint64_t>(textSize));
    if (!state) return false;
    // Left uninitialised: every byte used is read first.
    const std::unique_ptr<char[]> buffer(new char[kChunk]);
    if (!HashFile(state.get(), index, static_cast<std::uint64_t>(indexSize), buffer.get()) ||
        !HashFile(state.get(), text, static_cast<std::uint64_t>(textSize), buffer.get()))
        return false;
    out = Finish(state.get());
    return true;
}
