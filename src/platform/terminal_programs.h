// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal emulators, told apart by the class hint (WM_CLASS) of their windows. A terminal hands
// every key to the program running in it: a copy key injected there arrives as junk on the
// command line (xterm passes Ctrl+Insert on as "~"), so only its selection is ever read.
#pragma once

#include <string>

// True when either part of a window's class hint (the instance name or the class name) names a
// known terminal emulator; case is ignored.
bool IsTerminalClass(const std::string& instanceName, const std::string& className);
