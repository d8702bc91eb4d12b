// SPDX-License-Identifier: GPL-3.0-or-later
// The answer every program of the package gives to --version, in the usual GNU form: the first
// line is "PROGRAM VERSION", the version being the one the build defines.
#pragma once

#include <cstdio>

inline void PrintProgramVersion(const char* program) {
    std::printf("%s %s\n", program, ORVIK_VERSION);
    std::fputs(
        "An English-Bulgarian dictionary for the desktop.\n"
        "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n",
        stdout);
}
