// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "storage/atomic_file.h"
#include "text/checked_text.h"

namespace {

wxInputStream& Lvalue(wxInputStream&& stream) {
    return stream;
}

// The toolkit reads a line only up to its first NUL.
wxString Visible(const wxString& line) {
    wxString t = line.BeforeFirst('\0');
    t.Trim(false);
    return t;
}

// A name without the backslashes that quote its characters, as the toolkit reads it.
wxString Unquoted(const wxString& text) {
    wxString out;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\\' && ++i == text.length()) break;
        out += text[i];
    }
    return out;
}

// The group name of a header line "[name]", or false when the line is not one.
bool GroupHeader(const wxString& line, wxString& name) {
    const wxString t = Visible(line);
    if (!t.StartsWith("[")) return false;
    for (size_t i = 1; i < t.length(); ++i) {
        if (t[i] == '\\') {
            ++i;
        } else if (t[i] == ']') {
            name = Unquoted(t.Mid(1, i - 1));
            return true;
        }
    }
    return false;
}

// Where the toolkit puts the group: the path resolved as its SetPath resolves it, so that
// "[a]", "[/A/]" and "[b/../a]" are one group.
wxString GroupKey(const wxString& name) {
    wxArrayString parts;
    for (const wxString& part : wxSplit(name, '/', '\0')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    wxString key;
    for (const wxString& part : parts) key += "/" + part;
    // The toolkit compares group and entry names without regard to case.
    return key.Lower();
}

// The key of an entry line "key = value" as the toolkit reads it; false for comments, blank
// lines and lines without "=".
bool EntryKey(const wxString& line, wxString& key) {
    const wxString t = Visible(line);
    if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[') return false;
    size_t i = 0;
    while (i < t.length() && t[i] != '=') {
        if (t[i] == '\\' && ++i == t.length()) break;
        ++i;
    }
    if (i >= t.length()) return false;
    wxString raw = t.Left(i);
    raw.Trim(true);
    key = Unquoted(raw).Lower();
    return true;
}

}  // namespace

wxString MergeRepeatedGroups(const wxString& text) {
    struct Group {
        wxString key;
        std::vector<wxString> lines;
        std::set<wxString> keys;
    };
    std::vector<Group> groups(1);  // the root group, before any header
    size_t current = 0;
    bool changed = false;
    // The toolkit ends a line at a lone carriage return too: so must the lines seen here.
    wxString lines = text;
    lines.Replace("\r\n", "\n");
    if (lines.Replace("\r", "\n") > 0) changed = true;
    for (const wxString& line : wxSplit(lines, '\n', '\0')) {
        wxString name;
        if (GroupHeader(line, name)) {
            const wxString key = GroupKey(name);
            size_t found = 0;
            while (found < groups.size() && (found == 0 || groups[found].key != key)) ++found;
            if (found < groups.size()) {
                current = found;
                changed = true;
                continue;
            }
            groups.push_back({key, {line}, {}});
            current = groups.size() - 1;
            continue;
        }
        wxString key;
        // An entry without a name cannot be stored, and a second one of a name is ignored.
        if (EntryKey(line, key) && (key.empty() || !groups[current].keys.insert(key).second)) {
            changed = true;
            continue;
        }
        groups[current].lines.push_back(line);
    }
    if (!changed) return text;
    wxString merged;
    for (const Group& g : groups) {
        for (const wxString& line : g.lines) merged += line + "\n";
    }
    return merged;
}

ConfigFile::Loaded ConfigFile::Load(const wxString& path) {
    Loaded loaded;
    const std::string native(path.fn_str());
    // Non-blocking, so a FIFO put in its place cannot hold up the start.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            loaded.refusal = wxString::Format(
                "The config file %s cannot be read (%s); the default settings "
                "are used.",
                path, wxString::FromUTF8(std::strerror(errno)));
            wxLogWarning("%s", loaded.refusal);
        }
        return loaded;
    }
    struct stat st;
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uint64_t>(st.st_size) <= kMaxConfigBytes;
    // Read at most one byte past the limit: a file that grew meanwhile is refused too.
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxConfigBytes) ok = false;
    }
    ::close(fd);
    if (!ok) {
        loaded.refusal = wxString::Format(
            "The config file %s is not a regular file of at most %zu bytes; it is left as "
            "it is and the default settings are used.",
            path, kMaxConfigBytes);
        wxLogWarning("%s", loaded.refusal);
        return loaded;
    }
    // A code point past U+10FFFF passes the toolkit's decoding, but asserts later and can never
    // be written back: nothing would be saved again.
    const wxString text = WithValidCodePoints(wxString(bytes.data(), wxConvAuto(), bytes.size()));
    loaded.utf8 = std::string(MergeRepeatedGroups(text).utf8_str());
    return loaded;
}

ConfigFile::ConfigFile(const wxString& path) : ConfigFile(path, Load(path)) {}

ConfigFile::ConfigFile(const wxString& path, Loaded loaded)
    : wxFileConfig(Lvalue(wxMemoryInputStream(loaded.utf8.data(), loaded.utf8.size())), wxConvUTF8),
      m_path(path),
      m_refusal(loaded.refusal) {}

ConfigFile::~ConfigFile() {
    Flush();
}

bool ConfigFile::Flush(bool) {
    if (!m_changed) return true;
    if (IsRefused() || m_path.empty()) return false;
    wxMemoryOutputStream out;
    if (!Save(out, wxConvUTF8)) return false;
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    if (!WriteFileAtomically(std::string(m_path.fn_str()), bytes, 0600)) {
        wxLogError("The settings cannot be saved to %s (%s).", m_path,
                   wxString::FromUTF8(std::strerror(errno)));
        return false;
    }
    m_changed = false;
    return true;
}

bool ConfigFile::RenameEntry(const wxString& oldName, const wxString& newName) {
    return Changed(wxFileConfig::RenameEntry(oldName, newName));
}
bool ConfigFile::RenameGroup(const wxString& oldName, const wxString& newName) {
    return Changed(wxFileConfig::RenameGroup(oldName, newName));
}
bool ConfigFile::DeleteEntry(const wxString& key, bool groupIfEmptyAlso) {
    return Changed(wxFileConfig::DeleteEntry(key, groupIfEmptyAlso));
}
bool ConfigFile::DeleteGroup(const wxString& key) {
    return Changed(wxFileConfig::DeleteGroup(key));
}
bool ConfigFile::DeleteAll() {
    return Changed(wxFileConfig::DeleteAll());
}
bool ConfigFile::DoWriteString(const wxString& key, const wxString& value) {
    return Changed(wxFileConfig::DoWriteString(key, value));
}
bool ConfigFile::DoWriteLong(const wxString& key, long value) {
    return Changed(wxFileConfig::DoWriteLong(key, value));
}
bool ConfigFile::DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf) {
    return Changed(wxFileConfig::DoWriteBinary(key, buf));
}
