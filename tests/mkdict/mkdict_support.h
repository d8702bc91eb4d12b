// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the converter's tests: a scratch directory, file bytes, and running the
// orvik-mkdict command.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// A fresh directory under the build directory for one test, removed with its contents.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    wxString File(const wxString& name) const { return path + "/" + name; }
    const wxString& Path() const { return path; }

  private:
    wxString path;
};

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the command (no shell) with ChildProcess, to its end.
ToolRun RunCommand(const std::vector<wxString>& command);
// The build's program of that name (orvik-mkdict, orvik-gendict).
wxString BuiltTool(const wxString& name);
// Runs orvik-mkdict with the arguments.
ToolRun RunMkdict(const std::vector<wxString>& arguments);
// The arguments joined with spaces, for failure messages.
wxString Joined(const std::vector<wxString>& arguments);

std::string ReadBytes(const wxString& path);
void WriteBytes(const wxString& path, const std::string& bytes);
wxString FixturePath(const wxString& name);
// bytes compressed as a gzip member, as dictzip writes them.
std::string Gzip(const std::string& bytes);
// windows-1251 bytes as text.
wxString DecodeCp1251(const std::string& bytes);
// A dictionary's text file as text: UTF-8 after its marker, else windows-1251.
wxString DecodeDictionaryText(const std::string& bytes);
// The UTF-8 text of a committed file.
wxString ReadUtf8(const wxString& path);
