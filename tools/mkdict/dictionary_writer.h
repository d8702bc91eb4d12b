// Writes source entries as a dictionary: the windows-1251 text file of entries and the index of
// 32-bit little-endian offsets, with one final offset, the text file's size. Entries are
// sorted by CompareHeadwords; entries whose headwords are the same string are merged.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cp1251_encoder.h"
#include "dictionary/dictionary_info.h"
#include "source_entry.h"

class DictionaryWriter {
  public:
    // Brings every headword to what the text file will hold, sorts the entries (stable) and
    // merges those whose headword strings are identical. Entries whose headword has no letter
    // (no lookup can reach them) are left out and reported in Problems().
    void Prepare(std::vector<SourceEntry>& entries);

    // The text and index bytes of prepared entries; false (with error set) when the text
    // would not fit 32-bit offsets.
    bool Build(const std::vector<SourceEntry>& entries, std::string& text, std::string& index,
               wxString& error);

    Cp1251Encoder& Encoder() { return encoder; }
    const wxArrayString& Problems() const { return problems; }
    size_t EntriesWritten() const { return entriesWritten; }

  private:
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
