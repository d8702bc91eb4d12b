// Puts a new index and text pair in place of an old one so that a kill at any moment leaves a
// pair the reader can use, whole old or whole new.
//
// The order: both new files are written to temporary files and flushed; the old text file gets
// a second name (file_pair.h), which the old index keeps fitting; the new text is renamed over
// the old, then the new index; last the second name goes. A run cut short anywhere is tidied
// up by the next one, which first puts a half-replaced pair back to the old one.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>

enum class CommitStep {
    Tidied,          // leftovers of an earlier run dealt with
    TemporaryText,   // the new text is on disk under its temporary name
    TemporaryIndex,  // so is the new index
    OldTextKept,     // the old text also has its second name
    TextReplaced,    // the new text is in place; the old index still fits the kept text
    IndexReplaced,   // the new pair is in place
    Done,            // the kept old text is gone
};

// Called after each step (tests stop the process there).
using CommitObserver = std::function<void(CommitStep)>;

// Brings the pair left by a run that was cut short back to a whole pair and removes the
// temporary files; true when nothing is left to do.
bool TidyInterruptedCommit(const wxString& indexPath, wxString& error);

bool CommitDictionaryPair(const wxString& indexPath, const std::string& text,
                          const std::string& index, wxString& error,
                          const CommitObserver& observe = CommitObserver());
