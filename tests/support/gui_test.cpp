// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_test.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <initializer_list>
#include <string>

#include "child_process.h"
#include "settings/config_file.h"
#include "settings/user_paths.h"
#include "temp_dir.h"

namespace {

// Passing true lets Yield return quietly when a yield is already running, as happens when a
// handler pumps events itself.
void PumpOnce() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// With several modal dialogs up, the one earliest in wxTopLevelWindows is returned, or null when
// there is none.
wxDialog* FindShownModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsShown() && dialog->IsModal()) return dialog;
    }
    return nullptr;
}

// Polls for a modal dialog; deletes itself when it has acted or given up.
class ModalWatcher : public wxTimer {
  public:
    ModalWatcher(const std::function<void(wxDialog&)>& action, int timeoutMs)
        : action(action), timeoutMs(timeoutMs) {
        Start(20);
    }
    void Notify() override {
        wxDialog* dialog = FindShownModalDialog();
        // A dialog found on the tick at which the time runs out is still acted on; only a tick
        // without one gives up.
        if (!dialog && clock.Time() < timeoutMs) return;
        // Stopped before the action, which may run events itself: another tick would enter Notify
        // again and delete the object twice.
        Stop();
        if (dialog) action(*dialog);
        delete this;
    }

  private:
    std::function<void(wxDialog&)> action;
    int timeoutMs;
    wxStopWatch clock;
};

// A variable that is set but empty counts as unset.
wxString EnvOrCwd(const char* name) {
    wxString value;
    if (wxGetEnv(name, &value) && !value.empty()) return value;
    return wxGetCwd();
}

}  // namespace

bool PumpEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    wxStopWatch clock;
    while (!done()) {
        // Asks once more at the deadline, so a timeout of 0 handles no events but still reports
        // the current state.
        if (clock.Time() >= timeoutMs) return done();
        PumpOnce();
        usleep(5000);
    }
    return true;
}

void PumpEventsFor(int ms) {
    PumpEventsUntil([] { return false; }, ms);
}

wxString TestHomeDir() {
    wxString home;
    wxGetEnv("HOME", &home);
    return home;
}

wxString TestUserDir() {
    return wxStandardPaths::Get().GetUserDataDir();
}

namespace {

// Hands out a reference to the one pointer, so ForgetTestSettings can replace the store that
// TestSettingsStore returns next.
ConfigFile*& CurrentTestStore() {
    static ConfigFile* store = nullptr;
    return store;
}

}  // namespace

ConfigFile& TestSettingsStore() {
    ConfigFile*& store = CurrentTestStore();
    // Never destroyed at the end: frames of the tests may outlive any one test.
    if (!store) {
        const UserPaths paths = CurrentUserPaths();
        // Makes the folder and its missing parents, as a fresh home has no settings folder of the
        // program's yet.
        wxFileName::Mkdir(paths.configDir, 0700, wxPATH_MKDIR_FULL);
        store = new ConfigFile(paths.configFile);
    }
    return *store;
}

void ForgetTestSettings(std::initializer_list<const char*> keys) {
    ConfigFile*& store = CurrentTestStore();
    // This call also creates the store on first use, so the pointer above, a reference, is not
    // null in the lines below.
    const wxString path = TestSettingsStore().Path();
    // Entries still in memory must reach the file before it is read, or rewriting it would lose
    // them.
    store->Flush();
    // Taken out of the file, not deleted through the store, which can lose track of its lines
    // when an entry of the top group is deleted and written again.
    wxString text, kept;
    if (wxFileExists(path)) wxFFile(path).ReadAll(&text, wxConvUTF8);
    // The '\0' turns off wxSplit's escape character, so backslashes in values pass through
    // unchanged.
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        if (line.empty()) continue;
        // The name before the first '=' is compared without regard to case or surrounding spaces:
        // "Probe = 1" goes when "probe" is listed. Groups are not looked at, so the key goes from
        // each of them.
        const wxString key = wxString(line.BeforeFirst('=')).Trim(true).Trim(false);
        bool forget = false;
        for (const char* k : keys) forget = forget || key.IsSameAs(k, false);
        if (!forget) kept += line + "\n";
    }
    wxFFile(path, "w").Write(kept, wxConvUTF8);
    delete store;
    // References to the old store are dead from here on; callers must ask TestSettingsStore again.
    store = new ConfigFile(path);
}

wxString SourceDir() {
    return EnvOrCwd("ORVIK_SOURCE_DIR");
}
wxString BuildDir() {
    return EnvOrCwd("ORVIK_BUILD_DIR");
}

void WhenModalDialogShown(const std::function<void(wxDialog&)>& action, int timeoutMs) {
    new ModalWatcher(action, timeoutMs);
}

int RunProgram(const std::vector<wxString>& args, wxString* output) {
    std::vector<std::string> command;
    for (const wxString& arg : args) command.push_back(arg.utf8_string());
    const TempDir dir;
    const std::string outPath = dir.File("out").utf8_string();
    ChildProcess child;
    if (!child.Start(command, {}, output ? outPath : std::string())) return -1;
    // The program may act on this process's windows and wait for them to answer.
    int status = -1;
    // Wait(0) only polls, so events are handled between the checks. After a timeout *output is
    // left untouched.
    if (!PumpEventsUntil([&] { return child.Wait(0, &status); }, 60000)) {
        child.Stop();
        return -1;
    }
    if (output) {
        wxFFile file(outPath, "rb");
        wxString text;
        if (file.IsOpened() && file.ReadAll(&text, wxConvUTF8)) *output += text;
    }
    return status;
}
