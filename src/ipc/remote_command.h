// Single instance and the commands a second start of the program hands to the running copy.
//
// The running copy listens on a Unix-domain socket "orvik.remote" in the user's private socket
// directory; a starting copy that finds the single-instance lock taken connects to it and sends
// one command on the topic "translate" (with the word) or "raise".
#pragma once

#include <wx/ipc.h>
#include <wx/string.h>

class OrvServer;

// The socket's file name inside the user's private socket directory.
extern const char kIpcServiceName[];
extern const char kTopicTranslate[];
extern const char kTopicRaise[];

// What the commands act on: the application by default, a recording stand-in in tests.
class RemoteCommandTarget {
  public:
    virtual ~RemoteCommandTarget() = default;
    // Trims the text to letters and shows its translation; false when no letter is left.
    virtual bool Translate(const wxString& text) = 0;
    virtual void RaiseMainWindow() = 0;
};

// The running application as a command target.
RemoteCommandTarget& AppCommandTarget();

// Carries out one received command: "translate" with a word translates it (an empty word
// raises the main window instead), "raise" raises the main window. Returns false for any
// other topic. data holds size bytes of wide characters; the word ends at a NUL, and a
// trailing partial character is dropped.
bool HandleRemoteCommand(RemoteCommandTarget& target, const wxString& topic, const void* data,
                         size_t size);

// The full path of the command socket, or empty (with the reason in error) when the user's
// private socket directory cannot be had.
wxString IpcServicePath(wxString* error = nullptr);

// Starting copy: sends text on the topic to the running copy. Returns whether it was sent; a
// missing server or a refused topic gives false and nothing else. (The running copy's answer
// does not come back over wxWidgets' sockets.)
bool ExecuteRemote(const wxString& topic, const wxString& text);
bool SendTranslateCommand(const wxString& word);
// Asks the running copy, through its resident window, to show its main window. False when no
// window of a running copy was found.
bool RaiseRunningInstance();

// Running copy: creates the process-wide server listening on the command socket. A target of
// null means the application. On failure returns false, says why in error and keeps no server.
bool StartIpcServer(wxString* error = nullptr, RemoteCommandTarget* target = nullptr);
// The process-wide server, or null.
OrvServer* GetIpcServer();
// Stops and deletes the process-wide server (no effect without one).
void DeleteIpcServer();
