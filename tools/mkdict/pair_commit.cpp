// SPDX-License-Identifier: GPL-3.0-or-later
#include "pair_commit.h"

#include <unistd.h>
#include <wx/filefn.h>

#include <cerrno>
#include <cstring>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_info.h"
#include "dictionary/file_pair.h"
#include "dictionary/word_forms.h"
#include "dictionary/word_index.h"
#include "storage/atomic_file.h"
#include "whole_file.h"

namespace {

// Replaces a dictionary's text, index and companion files through temporary files and renames,
// keeping the old text under a second name while index and text do not match. CommitDictionaryPair
// starts with TidyInterruptedCommit and calls it again after most failures, so one routine decides
// which pair survives. That decision rests on what is on disk: whether the kept text exists and
// which text the index fits. The order of the renames is what makes those states distinguishable,
// so steps cannot be swapped freely.
std::string Native(const wxString& path) {
    return std::string(path.fn_str());
}

// Reads errno, so it must be called before anything else can change it. The failure paths below
// therefore build their message first and tidy up afterwards.
wxString Reason() {
    return wxString::FromUTF8(std::strerror(errno));
}

// A second name for the old text: a hard link where the file system has them, else a copy.
bool KeepOldText(const std::string& textPath, const std::string& keptPath) {
    const std::string temporary = TemporaryPathFor(keptPath);
    // link refuses a name that already exists, so a leftover would force the copy even where links
    // work.
    if (!RemoveIfPresent(temporary)) return false;
    // A hard link names the same file without copying its bytes. Renaming the new text over
    // textPath later moves only that name, and the old bytes stay reachable through the kept one.
    if (::link(textPath.c_str(), temporary.c_str()) != 0) {
        std::string bytes;
        wxString unused;
        if (!ReadWholeFile(wxString(textPath), bytes, unused) ||
            !WriteDurableFile(temporary, bytes))
            return false;
    }
    // The kept name appears by a rename, so it never stands for a half-written copy.
    return ReplaceFile(temporary, keptPath);
}

}  // namespace

// Works from the files alone, with no memory of the run that left them, so it serves a new run and
// a failed one alike and can be repeated.
bool TidyInterruptedCommit(const wxString& indexPath, wxString& error) {
    const std::string index = Native(indexPath);
    const std::string text = Native(TextPathForIndex(indexPath));
    const std::string kept = Native(PreviousTextPathForIndex(indexPath));
    // The kept text marks a commit that got past its preparations. Stopped after the text's
    // rename, the old index fits only the kept text, which goes back. Stopped before it or after
    // the index's rename, the index fits the text in place, and the kept one is removed.
    if (wxFileExists(wxString(kept))) {
        // Cut short between the two renames: the index on disk is the old one, and only the
        // kept text fits it. Otherwise the new pair was already whole.
        if (!IndexFitsText(indexPath, TextPathForIndex(indexPath)) &&
            IndexFitsText(indexPath, PreviousTextPathForIndex(indexPath))) {
            if (!ReplaceFile(kept, text)) {
                error = "Cannot put back the previous dictionary text as " +
                        TextPathForIndex(indexPath) + ": " + Reason();
                return false;
            }
        } else if (!RemoveIfPresent(kept)) {
            error = "Cannot remove " + PreviousTextPathForIndex(indexPath) + ": " + Reason();
            return false;
        }
    }
    for (const std::string& leftover :
         {TemporaryPathFor(index), TemporaryPathFor(text), TemporaryPathFor(kept),
          TemporaryPathFor(Native(WordIndex::PathFor(indexPath))),
          TemporaryPathFor(Native(WordForms::PathFor(indexPath))),
          TemporaryPathFor(Native(InfoPathForIndex(indexPath)))}) {
        if (!RemoveIfPresent(leftover)) {
            error = "Cannot remove " + wxString(leftover) + ": " + Reason();
            return false;
        }
    }
    // Flushes the directory so that the renames and removals above outlast a power loss.
    if (!SyncDirectoryOf(index)) {
        error = "Cannot flush the directory of " + indexPath + ": " + Reason();
        return false;
    }
    return true;
}

// False does not always mean the old pair is still there: once the index has been renamed, the new
// pair stays even if a later step fails.
bool CommitDictionaryPair(const wxString& indexPath, const std::string& text,
                          const std::string& index, wxString& error, const CommitObserver& observe,
                          const std::vector<CompanionFile>& companions) {
    // Calling an empty std::function throws, and the observer is empty by default.
    const auto step = [&](CommitStep s) {
        if (observe) observe(s);
    };
    // Settles the pair first, because the choice below to keep the old text depends on whether the
    // index and text now on disk fit each other.
    if (!TidyInterruptedCommit(indexPath, error)) return false;
    step(CommitStep::Tidied);

    const std::string indexFile = Native(indexPath);
    const std::string textFile = Native(TextPathForIndex(indexPath));
    const std::string keptFile = Native(PreviousTextPathForIndex(indexPath));
    // Everything is written under temporary names before the first rename, so a full disk is met
    // while the old pair is still untouched.
    if (!WriteDurableFile(TemporaryPathFor(textFile), text)) {
        error = "Cannot write the dictionary beside " + indexPath + ": " + Reason();
        return false;
    }
    step(CommitStep::TemporaryText);
    if (!WriteDurableFile(TemporaryPathFor(indexFile), index)) {
        error = "Cannot write the dictionary beside " + indexPath + ": " + Reason();
        RemoveIfPresent(TemporaryPathFor(textFile));
        return false;
    }
    step(CommitStep::TemporaryIndex);
    for (const CompanionFile& companion : companions) {
        if (!WriteDurableFile(TemporaryPathFor(Native(companion.path)), companion.bytes)) {
            error = "Cannot write " + companion.path + ": " + Reason();
            // Removes the temporary files already written. If that fails too, its message takes
            // the place of this one.
            TidyInterruptedCommit(indexPath, error);
            return false;
        }
    }
    step(CommitStep::TemporaryCompanions);

    // Only an old pair that works is worth keeping for the moment between the renames.
    if (wxFileExists(wxString(indexFile)) &&
        IndexFitsText(indexPath, TextPathForIndex(indexPath))) {
        if (!KeepOldText(textFile, keptFile)) {
            error =
                "Cannot keep the previous dictionary text beside " + indexPath + ": " + Reason();
            TidyInterruptedCommit(indexPath, error);
            return false;
        }
    }
    step(CommitStep::OldTextKept);
    // From here until the index is renamed, the old index fits only the kept text.
    if (!ReplaceFile(TemporaryPathFor(textFile), textFile)) {
        error = "Cannot move the new dictionary text into place: " + Reason();
        TidyInterruptedCommit(indexPath, error);
        return false;
    }
    step(CommitStep::TextReplaced);
    if (!ReplaceFile(TemporaryPathFor(indexFile), indexFile)) {
        error = "Cannot move the new dictionary index into place: " + Reason();
        // The new text is already in place under the old index, so this puts the kept text back
        // and the old pair is whole again.
        TidyInterruptedCommit(indexPath, error);
        return false;
    }
    step(CommitStep::IndexReplaced);
    for (const CompanionFile& companion : companions) {
        const std::string path = Native(companion.path);
        if (!ReplaceFile(TemporaryPathFor(path), path)) {
            // The new pair is in place; the old companion does not fit it and goes unused.
            error = "Cannot move " + companion.path + " into place: " + Reason();
            // The index now fits the new text, so this keeps the new pair and removes the old text
            // with the remaining temporary files.
            TidyInterruptedCommit(indexPath, error);
            return false;
        }
    }
    step(CommitStep::CompanionsReplaced);
    // Comes last, since the kept text is the way back for a run cut short between the two renames.
    if (!RemoveIfPresent(keptFile) || !SyncDirectoryOf(keptFile)) {
        // The new pair is in place and fits; the next run removes what is left.
        error = "The new dictionary is in place, but " + PreviousTextPathForIndex(indexPath) +
                " could not be removed: " + Reason();
        return false;
    }
    step(CommitStep::Done);
    return true;
}
