// SPDX-License-Identifier: GPL-3.0-or-later
// Puts a new index and text pair in place of an old one so that a kill at any moment leaves a
// pair the reader can use, whole old or whole new.
//
// The order: both new files and the companions made from them (the word index and the forms
// file) are written to temporary files and flushed; the old text file gets a second name
// (file_pair.h), which the old index keeps fitting; the new text is renamed over the old, then
// the new index, then the companions; last the second name goes. A run cut short anywhere is
// tidied up by the next one, which first puts a half-replaced pair back to the old one. A
// companion names the pair it was made from (pair_identity.h), so one left from before the
// pair was replaced is refused by the reader rather than read as the new pair's.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

enum class CommitStep {
    Tidied,               // leftovers of an earlier run dealt with
    TemporaryText,        // the new text is on disk under its temporary name
    TemporaryIndex,       // so is the new index
    TemporaryCompanions,  // and the new companions
    OldTextKept,          // the old text also has its second name
    TextReplaced,         // the new text is in place; the old index still fits the kept text
    IndexReplaced,        // the new pair is in place, beside the old companions
    CompanionsReplaced,   // the new companions are in place
    Done,                 // the kept old text is gone
};

// Called after each step (tests stop the process there).
using CommitObserver = std::function<void(CommitStep)>;

// Brings the pair left by a run that was cut short back to a whole pair and removes the
// temporary files; true when nothing is left to do.
bool TidyInterruptedCommit(const wxString& indexPath, wxString& error);

// A file made from the pair that goes in place with it.
struct CompanionFile {
    wxString path;
    std::string bytes;
};

bool CommitDictionaryPair(const wxString& indexPath, const std::string& text,
                          const std::string& index, wxString& error,
                          const CommitObserver& observe = CommitObserver(),
                          const std::vector<CompanionFile>& companions = {});
