#include "mkdict_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "mkdict/cp1251_encoder.h"

namespace {

wxString EnvOr(const char* name, const wxString& fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? wxString::FromUTF8(v) : fallback;
}

}  // namespace

ScratchDir::ScratchDir() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    wxString name =
        wxString::FromUTF8(info->test_suite_name()) + "." + wxString::FromUTF8(info->name());
    name.Replace("/", "_");
    path = EnvOr("ORVIK_BUILD_DIR", ".") + "/tests/mkdict-scratch/" + name;
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
}

ScratchDir::~ScratchDir() {
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

wxString Quoted(const wxString& s) {
    wxString q = s;
    q.Replace("'", "'\\''");
    return "'" + q + "'";
}

ToolRun RunMkdict(const wxString& arguments) {
    const wxString tool = EnvOr("ORVIK_BUILD_DIR", ".") + "/orvik-mkdict";
    const wxString out = wxFileName::CreateTempFileName("mkdict-out");
    const wxString err = wxFileName::CreateTempFileName("mkdict-err");
    const wxString command =
        Quoted(tool) + " " + arguments + " >" + Quoted(out) + " 2>" + Quoted(err);
    const int status = std::system(command.utf8_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    wxRemoveFile(out);
    wxRemoveFile(err);
    return run;
}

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
        zip.Close();
    }
    std::string out(memory.GetSize(), '\0');
    memory.CopyTo(out.data(), out.size());
    return out;
}
