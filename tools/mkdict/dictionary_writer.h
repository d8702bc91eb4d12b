// SPDX-License-Identifier: GPL-3.0-or-later
// Writes source entries as a dictionary: the text file of entries (UTF-8 with its marker, or
// windows-1251 as older versions wrote it) and the index of 32-bit little-endian offsets, with
// one final offset, the text file's size. Entries are
// sorted by CompareHeadwords; entries whose headwords are the same string are merged.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cp1251_encoder.h"
#include "dictionary/dictionary_info.h"
#include "dictionary/text_encoding.h"
#include "source_entry.h"

class DictionaryWriter {
  public:
    explicit DictionaryWriter(TextEncoding encoding = TextEncoding::Utf8) : encoding(encoding) {}

    // Brings every headword to what the text file will hold, sorts the entries (stable) and
    // merges those whose headword strings are identical. Entries whose headword has no letter
    // (no lookup can reach them) are left out and reported in Problems().
    void Prepare(std::vector<SourceEntry>& entries);

    // The text and index bytes of prepared entries; false (with error set) when the text
    // would not fit 32-bit offsets.
    bool Build(const std::vector<SourceEntry>& entries, std::string& text, std::string& index,
               wxString& error);

    // What the windows-1251 text had to change (nothing is counted for UTF-8).
    Cp1251Encoder& Encoder() { return encoder; }
    TextEncoding Encoding() const { return encoding; }
    const wxArrayString& Problems() const { return problems; }
    size_t EntriesWritten() const { return entriesWritten; }

  private:
    TextEncoding encoding;
    Cp1251Encoder encoder;
    wxArrayString problems;
    size_t entriesWritten = 0;
};

// Writes the text file (beside indexPath, ".index" replaced by ".txt") and the index, and the
// word index, forms file (forms: its bytes) and description file that go with them, so that a
// failed or killed run leaves a whole pair, the earlier one or the new one, and companions that
// either belong to it or are refused by the reader (pair_commit.h).
bool WriteFilePairAtomically(const wxString& indexPath, const std::string& text,
                             const std::string& index, const std::string& forms,
                             const DictionaryInfo& info, wxString& error);
