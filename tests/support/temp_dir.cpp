// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_dir.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <wx/filename.h>

#include <stdexcept>

// Creates a uniquely named directory with mkdtemp, which fills in the X's of the buffer in place,
// and removes the whole tree on destruction.
TempDir::TempDir(mode_t mode) {
    const wxString pattern = wxFileName::GetTempDir() + "/orvik-test-XXXXXX";
    std::string buffer(pattern.utf8_str());
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary directory");
    // mkdtemp creates with 0700; chmod sets the mode regardless of the umask.
    chmod(buffer.c_str(), mode);
    m_path = wxString::FromUTF8(buffer.c_str());
}

TempDir::~TempDir() {
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const {
    return m_path + "/" + name;
}
