// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user config file as the program keeps it: read only when it is a plain file of a sane
// size, saved whole through a temporary file renamed over it.
#pragma once

#include <wx/fileconf.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

// A config file bigger than this is not one this program wrote.
constexpr std::size_t kMaxConfigBytes = 1024 * 1024;

// The text with each group in one piece: the lines of a group header that comes again are moved
// under its first header, and a key met again in the same group is dropped (the first value
// counts, as before), as is an entry without a name. The toolkit's reader asserts on a repeated
// group header and on a nameless entry.
wxString MergeRepeatedGroups(const wxString& text);

class ConfigFile : public wxFileConfig {
  public:
    // Reads path. A missing file starts empty and is created on the first save. Anything that
    // is not a regular file of at most kMaxConfigBytes is refused with one warning: the
    // settings start from their defaults and the file is never written.
    explicit ConfigFile(const wxString& path);
    ~ConfigFile() override;

    bool IsRefused() const { return !m_refusal.empty(); }
    // Why the file was refused, as the warning said it; empty when it was not.
    const wxString& Refusal() const { return m_refusal; }
    const wxString& Path() const { return m_path; }

    // Writes the whole file anew when anything changed; false when it could not be written
    // or was refused.
    bool Flush(bool currentOnly = false) override;

    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool groupIfEmptyAlso = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;

  protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf) override;

  private:
    struct Loaded {
        std::string utf8;
        wxString refusal;
    };
    ConfigFile(const wxString& path, Loaded loaded);
    static Loaded Load(const wxString& path);
    bool Changed(bool ok) {
        m_changed = m_changed || ok;
        return ok;
    }

    wxString m_path;
    wxString m_refusal;
    bool m_changed = false;
};
