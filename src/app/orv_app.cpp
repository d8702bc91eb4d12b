// OrvApp: start-up in a fixed order, shutdown, restart.
#include "orv_app.h"

#include <unistd.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>
#include <ctime>

#include "crash_report.h"
#include "dictionary.h"
#include "online.h"
#include "orv_resident.h"
#include "remote_command.h"
#include "settings.h"
#include "skin.h"
#include "start_arguments.h"
#include "user_id.h"

wxIMPLEMENT_APP_NO_MAIN(OrvApp);

OrvApp::~OrvApp() = default;

bool OrvApp::OnInit() {
    // main() sent errors to stderr while there was no display; from here on they are shown in
    // message boxes (the default target is made again on first use).
    delete wxLog::SetActiveTarget(nullptr);
    UseXdgFileLayout();
    const StartArguments start = ParseStartArguments(argv.GetArguments());
    const wxString& word = start.word;

    // A running copy takes the word (or shows its main window) and this one ends.
    if (IsAnotherInstanceRunning()) {
        if (!word.empty()) {
            SendTranslateCommand(word);
        } else {
            RaiseRunningInstance();
        }
        return false;
    }

    wxHandleFatalExceptions(true);
    RememberFatalSignals();
    // The program stays resident when its main window closes.
    SetExitOnFrameDelete(false);
    LoadSettings();
    LoadUserId();
    SetUpDirectories();
    wxInitAllImageHandlers();
    updateAvailable = false;

    StartUpdateCheck();

    OpenDictionary(appDir);

    CreateSkin(appDir, userDir).SetSkin("default");

    CreateAdvertSlot();
    GetAdvertSlot()->StartAdvertFetch();

    // After the settings: it registers the shortcut key.
    resident = new OrvResident;

    // After the resident window, which the gesture thread reports to.
    if (GetSettings()->mouseGestures) StartMouseGestures();

    wxString ipcError;
    if (!StartIpcServer(&ipcError)) {
        // One box for the user; the reason goes to the console for whoever investigates.
        std::fprintf(stderr, "orvik: %s\n", static_cast<const char*>(ipcError.utf8_str()));
        wxLogError("Internal Error: Unable to start IPC Server.");
    }

    if (!start.quiet) {
        if (!word.empty()) {
            Translate(word);
        } else {
            resident->ShowMainFrame();
        }
    }
    return true;
}

int OrvApp::OnExit() {
    delete instanceChecker;
    instanceChecker = nullptr;

    DeleteIpcServer();

    DestroyAdvertSlot();

    CloseDictionary();

    // Deleted at once rather than deferred: the main loop has already ended.
    if (wxWindow* window = wxWindow::FindWindowById(kResidentWindowId)) delete window;
    resident = nullptr;
    return 0;
}

void OrvApp::LoadUserId() {
    userId.clear();
    wxConfigBase* config = wxConfigBase::Get();
    if (!config) return;
    userId = LoadOrCreateUserId(*config, std::time(nullptr), static_cast<unsigned long>(gettid()));
}

void OrvApp::SetUpDirectories() {
    const wxString argv0 = argc > 0 ? wxString(argv[0]) : wxString();
    appDir = FindAppPath(argv0, wxGetCwd(), wxString());
    userDir = wxStandardPaths::Get().GetUserDataDir();
    // Private to the user, as it may hold the program's own sockets; the whole chain, in case a
    // parent is missing. A failure is reported later by the skin.
    if (!wxFileName::DirExists(userDir)) wxFileName::Mkdir(userDir, 0700, wxPATH_MKDIR_FULL);
}

void UseXdgFileLayout() {
    // The config file goes to ~/.config/<name>.conf: the classic layout would make it
    // ~/.<name>, the very path of the user data directory.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // A brand-new account may have no ~/.config yet; the store cannot create it and would
    // greet the user with an error box on its first write.
    const wxString configDir = wxStandardPaths::Get().GetUserConfigDir();
    if (!wxFileName::DirExists(configDir)) wxFileName::Mkdir(configDir, 0700, wxPATH_MKDIR_FULL);
}
