// SPDX-License-Identifier: GPL-3.0-or-later
// Single instance and the commands a second start of the program hands to the running copy.
//
// The running copy listens on a Unix-domain socket "orvik.remote" in the user's private socket
// directory; a starting copy that finds the single-instance lock taken connects to it and sends
// one command on the topic "translate" (with the word) or "raise", framed as command_frame.h says.
#pragma once

#include <wx/string.h>

#include <memory>

class Application;
class OrvServer;
class Platform;

// The socket's file name inside the user's private socket directory.
extern const char kIpcServiceName[];
extern const char kTopicTranslate[];
extern const char kTopicRaise[];

// Carries out one received command: "translate" with a word translates it (an empty word
// raises the main window instead), "raise" raises the main window. Returns false for any
// other topic. The word ends at a NUL.
bool HandleRemoteCommand(Application& app, const wxString& topic, const wxString& text);

// The full path of the command socket, or empty (with the reason in error) when the user's
// private socket directory cannot be had.
wxString IpcServicePath(wxString* error = nullptr);

// Starting copy: sends text on the topic to the running copy. Returns whether the running copy
// took it; a missing or silent server or a refused topic gives false and nothing else.
bool ExecuteRemote(const wxString& topic, const wxString& text);
bool SendTranslateCommand(const wxString& word);
// Asks the running copy, through its resident window, to show its main window. False when no
// window of a running copy was found.
bool RaiseRunningInstance(Platform& platform);

// Running copy: a server listening on the command socket whose commands act on app. On failure
// returns null and says why in error.
std::unique_ptr<OrvServer> StartIpcServer(Application& app, wxString* error = nullptr);
