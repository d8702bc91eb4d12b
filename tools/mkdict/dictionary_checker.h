// SPDX-License-Identifier: GPL-3.0-or-later
// Validates a dictionary's index and text pair: the offsets, the final offset and the order of
// the headwords, as the lookups rely on them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/text_encoding.h"

struct CheckProblem {
    std::int64_t slot;  // the index slot the problem is at
    wxString message;
};

// Problems kept with their messages; any beyond are only counted.
constexpr std::size_t kMaxProblemsKept = 1000;

class DictionaryChecker {
  public:
    // Checks the bytes of an index and its text file: the first kMaxProblemsKept problems.
    std::vector<CheckProblem> Check(const std::string& index, const std::string& text);
    // Checks the pair as it stands on disk, reading the index in order and of the text only the
    // headwords, so memory stays small whatever the files' sizes. False (with error set) when
    // either cannot be opened or read.
    bool CheckFiles(const wxString& indexPath, std::vector<CheckProblem>& problems,
                    wxString& error);
    // Number of entries (slots before the final offset) of the last pair checked.
    std::uint64_t EntryCount() const { return entryCount; }
    // Number of problems the last check found, those left out of its list included.
    std::uint64_t ProblemCount() const { return problemCount; }
    // The encoding of the text file CheckFiles last read.
    TextEncoding Encoding() const { return encoding; }

  private:
    // The check itself, given the index's size and its offset at a slot (asked in order), and
    // the text's size and the headword at an offset.
    std::vector<CheckProblem> CheckPair(std::uint64_t indexBytes,
                                        const std::function<std::uint32_t(std::uint64_t)>& offsetAt,
                                        std::uint64_t textSize,
                                        const std::function<wxString(std::uint64_t)>& headwordAt);

    std::uint64_t entryCount = 0;
    std::uint64_t problemCount = 0;
    TextEncoding encoding = TextEncoding::Windows1251;
};

// Problems of the word index and forms file beside the index (those that are there): damaged,
// made by an older converter, or made for another pair than the one on disk. The lookups do
// without such a file, but then find less.
wxArrayString CheckCompanionFiles(const wxString& indexPath);

// The headword of the entry at offset in a text of that encoding: CR and LF skipped, then the
// characters up to the next CR, LF or the end of the text. (A UTF-8 text's marker is the
// caller's to step over.)
wxString HeadwordAt(const std::string& text, std::uint64_t offset,
                    TextEncoding encoding = TextEncoding::Windows1251);
