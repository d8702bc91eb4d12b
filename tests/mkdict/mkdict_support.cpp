// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkdict_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "dictionary/text_encoding.h"
#include "dictionary/utf8_text.h"
#include "mkdict/cp1251_encoder.h"

namespace {

// Finds the build's programs, the fixtures and a directory per test through environment variables,
// runs commands to their end, and moves whole files between disk and byte strings. RunMkdict
// builds on BuiltTool and RunCommand, and the decoding helpers turn bytes into text for
// comparison. The fallback applies only when a variable is unset: one set to empty text yields an
// empty prefix.
wxString EnvOr(const char* name, const wxString& fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? wxString::FromUTF8(v) : fallback;
}

}  // namespace

ScratchDir::ScratchDir() {
    // This is null when no test is running, so a ScratchDir has to be created inside a test. Two
    // alive at once in the same test would share one path, and the second would empty the first.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    wxString name =
        wxString::FromUTF8(info->test_suite_name()) + "." + wxString::FromUTF8(info->name());
    // Parameterized tests have slashes in their names, which would otherwise become nested
    // directories.
    name.Replace("/", "_");
    path = EnvOr("ORVIK_BUILD_DIR", ".") + "/tests/mkdict-scratch/" + name;
    // A run that was killed never reached the destructor, so its leftovers go before the directory
    // is made.
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
}

ScratchDir::~ScratchDir() {
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

ToolRun RunCommand(const std::vector<wxString>& command) {
    std::vector<std::string> args;
    for (const wxString& arg : command) args.push_back(arg.utf8_string());
    ToolRun run;
    // A whole conversion may take a while on a loaded machine.
    run.exitCode = RunToEnd(args, {}, &run.out, 120000, &run.err);
    return run;
}

wxString BuiltTool(const wxString& name) {
    return EnvOr("ORVIK_BUILD_DIR", ".") + "/" + name;
}

ToolRun RunMkdict(const std::vector<wxString>& arguments) {
    std::vector<wxString> command{BuiltTool("orvik-mkdict")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command);
}

wxString Joined(const std::vector<wxString>& arguments) {
    wxString text;
    for (const wxString& arg : arguments) text += (text.empty() ? "" : " ") + arg;
    return text;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const wxString& path, const std::string& bytes) {
    std::ofstream out(path.fn_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

wxString FixturePath(const wxString& name) {
    return EnvOr("ORVIK_SOURCE_DIR", "..") + "/tests/mkdict/fixtures/" + name;
}

wxString DecodeCp1251(const std::string& bytes) {
    wxString s;
    // The loop variable is unsigned so that bytes from 0x80 up reach Decode as 128 to 255, not as
    // negative values.
    for (unsigned char b : bytes) s += Cp1251Encoder::Decode(b);
    return s;
}

wxString ReadUtf8(const wxString& path) {
    const std::string bytes = ReadBytes(path);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

std::string Gzip(const std::string& bytes) {
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zip(memory, -1, wxZLIB_GZIP);
        zip.Write(bytes.data(), bytes.size());
        // Close writes the rest of the compressed data and the gzip trailer, so it must come
        // before the size is taken below.
        zip.Close();
    }
    std::string out(memory.GetSize(), '\0');
    memory.CopyTo(out.data(), out.size());
    return out;
}

wxString DecodeDictionaryText(const std::string& bytes) {
    if (EncodingOfText(bytes) == TextEncoding::Windows1251) return DecodeCp1251(bytes);
    // Only text not recognised as windows-1251 gets here, and it is taken to start with the
    // marker, which is cut off before decoding.
    return DecodeUtf8(bytes.data() + kUtf8MarkerBytes, bytes.size() - kUtf8MarkerBytes);
}
