// orvik-lookup: the dictionary engine on the command line.
#include <limits.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <iostream>
#include <string>
#include <vector>

#include "lookup_command.h"

namespace {

// The directory of this executable: from /proc/self/exe, or else from argv[0].
wxString ExecutableDirectory(const char* argv0) {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    wxFileName exe;
    if (length > 0) {
        exe.Assign(wxString::FromUTF8(path, static_cast<size_t>(length)));
    } else {
        exe.Assign(wxString::FromUTF8(argv0 ? argv0 : ""));
        exe.MakeAbsolute();
    }
    return exe.GetPath();
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::cerr << "orvik-lookup: cannot initialise wxWidgets\n";
        return ExitError;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const wxString defaultIndex =
        ExecutableDirectory(argc > 0 ? argv[0] : nullptr) + "/dictionaries/en_bg.index";
    const int status = RunLookupCommand(args, defaultIndex, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
