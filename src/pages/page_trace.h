// SPDX-License-Identifier: GPL-3.0-or-later
// A record of every page the translation display shows, for end-to-end tests: when the
// environment variable ORVIK_TRACE names a file, each page is appended to it as
//   === <history address, or "(none)">
//   <page HTML>
//   ===
// and flushed at once so that another process can read it. Without the variable nothing is
// written.
#pragma once

#include <wx/string.h>

// The record for one page, exactly as it is appended.
wxString FormatPageTrace(const wxString& address, const wxString& html);
// Appends the record when ORVIK_TRACE is set; false when it is set but cannot be written.
bool AppendPageTrace(const wxString& address, const wxString& html);
