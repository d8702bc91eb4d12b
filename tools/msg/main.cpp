// SPDX-License-Identifier: GPL-3.0-or-later
// orvik-msg: posts one message to the running program's resident window, so that a desktop
// shortcut can ask for a translation of the clipboard where global keys are not available.
#include <cstdio>
#include <string>
#include <vector>

#include "ipc/resident_messages.h"
#include "msg_command.h"
#include "platform/platform.h"
#include "version/program_version.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        std::fputs(MsgUsage().c_str(), stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        PrintProgramVersion("orvik-msg");
        return 0;
    }
    const MsgCommand command = ParseMsgCommand(args);
    if (!command.ok) {
        std::fprintf(stderr, "orvik-msg: %s\n%s", command.error.c_str(), MsgUsage().c_str());
        return 2;
    }
    // No toolkit at all: a desktop key runs this, and the translation waits for it.
    switch (
        PostToWindowWithoutToolkit(kResidentWindowTitle, command.message, command.x, command.y)) {
        case PostOutcome::Posted:
            break;
        case PostOutcome::NoDisplay:
            // Without a display there is no running copy to reach.
            ReportNoDisplay("orvik-msg");
            return 1;
        case PostOutcome::NoWindow:
            std::fprintf(stderr, "orvik-msg: no running orvik found\n");
            return 1;
    }
    return 0;
}
