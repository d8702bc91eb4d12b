// SPDX-License-Identifier: GPL-3.0-or-later
// "Start with the session": an XDG autostart entry that starts the program hidden at login.
#pragma once

#include <wx/string.h>

// The entry's path under a config directory ($XDG_CONFIG_HOME).
wxString AutostartEntryPath(const wxString& configHome);

// The entry's text for the program at executable (an absolute path): it runs "-quiet".
wxString AutostartEntryText(const wxString& executable);

// Whether the entry exists and is not switched off by the user ("Hidden=true").
bool StartsWithSession(const wxString& entryPath);

// Writes the entry (atomically: a temporary file renamed over it) or removes it. On failure
// returns false with the reason, naming the path, in error.
bool SetStartWithSession(bool on, const wxString& entryPath, const wxString& executable,
                         wxString& error);
