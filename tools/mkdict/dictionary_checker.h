// Validates a dictionary's index and text pair: the offsets, the final offset and the order of
// the headwords, as the lookups rely on them.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

struct CheckProblem {
    std::int64_t slot;  // the index slot the problem is at
    wxString message;
};

class DictionaryChecker {
  public:
    // Checks the bytes of an index and its text file.
    std::vector<CheckProblem> Check(const std::string& index, const std::string& text);
    // Reads both files and checks them; false (with error set) when either cannot be read.
    bool CheckFiles(const wxString& indexPath, std::vector<CheckProblem>& problems,
                    wxString& error);
    // Number of entries (slots before the final offset) of the last pair checked.
    std::uint64_t EntryCount() const { return entryCount; }

  private:
    std::uint64_t entryCount = 0;
};

// The headword of the entry at offset in a windows-1251 text: CR and LF skipped, then the
// characters up to the next CR, LF or the end of the text.
wxString HeadwordAt(const std::string& text, std::uint64_t offset);
