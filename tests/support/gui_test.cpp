#include "gui_test.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {

void PumpOnce() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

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
        if (!dialog && clock.Time() < timeoutMs) return;
        Stop();
        if (dialog) action(*dialog);
        delete this;
    }

  private:
    std::function<void(wxDialog&)> action;
    int timeoutMs;
    wxStopWatch clock;
};

wxString EnvOrCwd(const char* name) {
    wxString value;
    if (wxGetEnv(name, &value) && !value.empty()) return value;
    return wxGetCwd();
}

}  // namespace

bool PumpEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    wxStopWatch clock;
    while (!done()) {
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
    if (args.empty()) return -1;
    std::vector<const wchar_t*> argv;
    for (const wxString& arg : args) argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    wxProcess process;
    if (output) process.Redirect();
    const long code = wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NODISABLE, &process);
    if (output && process.GetInputStream()) {
        wxStringOutputStream text;
        process.GetInputStream()->Read(text);
        *output += text.GetString();
    }
    return static_cast<int>(code);
}
