// SPDX-License-Identifier: GPL-3.0-or-later
// A private directory of the test's own under the system's temporary directory, removed with
// everything in it when the object goes.
#pragma once

#include <sys/types.h>
#include <wx/string.h>

#include <string>

class TempDir {
  public:
    // The directory's permission bits: private by default; a test may open it up on purpose.
    explicit TempDir(mode_t mode = 0700);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    // The same path for code that works with std::string.
    std::string Utf8Path() const { return std::string(m_path.utf8_str()); }
    // The path of a file inside it.
    wxString File(const wxString& name) const;

  private:
    wxString m_path;
};
