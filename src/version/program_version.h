// The answer every program of the package gives to --version, in the usual GNU form: the first
// line is "PROGRAM VERSION", the version being the one the build defines.
#pragma once

#include <cstdio>

inline void PrintProgramVersion(const char* program) {
    std::printf("%s %s\n", program, ORVIK_VERSION);
    std::fputs(
        "An English-Bulgarian dictionary for the desktop.\n"
        "This is free software: you are free to change and redistribute it.\n",
        stdout);
}
