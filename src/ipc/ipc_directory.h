// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user directory that holds the program's local sockets. Another user on the machine
// cannot reach a socket in it, unlike one in a shared /tmp.
#pragma once

#include <wx/string.h>

// $XDG_RUNTIME_DIR when it is set to a directory only the user can enter; otherwise the
// program's data directory "$XDG_DATA_HOME/orvik" (by default "~/.local/share/orvik"), created
// or tightened to mode 0700. Empty when neither can be had.
wxString UserIpcDirectory();

// The socket path for a local service name, e.g. "orvik.adserver" -> "<dir>/orvik.adserver".
// Empty when UserIpcDirectory() is empty.
wxString UserIpcSocketPath(const wxString& serviceName);
