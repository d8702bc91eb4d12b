// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a starting copy of the program: sends one request to a command socket through
// the program's own client code and reports the outcome. Usage: ipc_client SOCKET TOPIC TEXT
// Exit status: 0 accepted, 1 refused, 2 no connection or no answer, 64 usage.
#include <cstdio>
#include <string>

#include "ipc/command_client.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ipc_client SOCKET TOPIC TEXT\n");
        return 64;
    }
    switch (SendCommand(wxString::FromUTF8(argv[1]), argv[2], argv[3])) {
        case CommandResult::Accepted:
            return 0;
        case CommandResult::Refused:
            return 1;
        case CommandResult::NoAnswer:
            break;
    }
    return 2;
}
