// SPDX-License-Identifier: GPL-3.0-or-later
// orvik-lookup: the dictionary engine on the command line.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "lookup_command.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/user_paths.h"
#include "version/program_version.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        PrintProgramVersion("orvik-lookup");
        return 0;
    }
    // No wxInitializer: nothing here needs the application object, its modules or a locale
    // of its setting (file names and text are converted as UTF-8 either way), and making and
    // tearing them down was a noticeable part of a lookup's own work.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The dictionaries the program itself uses: beside it in a build, under share/orvik
    // installed, and the user's own, in the order of the user's settings.
    const wxString argv0 = argc > 0 ? wxString::FromUTF8(argv[0]) : wxString();
    const UserPaths paths = CurrentUserPaths();
    ConfigFile store(paths.configFile);
    const Settings settings = LoadSettings(store);
    const ReaderDictionaries readers{ProgramDataDirectory(ExecutableDirectory(argv0)),
                                     paths.dataDir, settings.dictionaries};
    const int status = RunLookupCommand(args, readers, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
