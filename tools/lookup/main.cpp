// orvik-lookup: the dictionary engine on the command line.
#include <wx/init.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "lookup_command.h"
#include "settings/user_paths.h"
#include "version/program_version.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        PrintProgramVersion("orvik-lookup");
        return 0;
    }
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::cerr << "orvik-lookup: cannot initialise wxWidgets\n";
        return ExitError;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The dictionary the program itself uses: beside it in a build, under share/orvik installed.
    const wxString argv0 = argc > 0 ? wxString::FromUTF8(argv[0]) : wxString();
    const wxString defaultIndex =
        ProgramDataDirectory(ExecutableDirectory(argv0)) + "/dictionaries/en_bg.index";
    const int status = RunLookupCommand(args, defaultIndex, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
