// How the display reports a word that the dictionary lacks: by default a detached
// MissingWordReportThread per word; tests put an observer in its place.
#pragma once

#include <wx/string.h>

#include <functional>

using MissingWordReporter = std::function<void(const wxString& word)>;

// Replaces the reporter; an empty one restores the report thread.
void SetMissingWordReporter(MissingWordReporter reporter);
void ReportMissingWord(const wxString& word);
