// OrvApp: start-up in a fixed order, shutdown, restart.
#include "orv_app.h"

#include <unistd.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <ctime>

#include "settings.h"
#include "start_arguments.h"
#include "user_id.h"

wxIMPLEMENT_APP_NO_MAIN(OrvApp);

namespace {
const int kResidentWindowId = 6000;
}

OrvApp::~OrvApp() = default;

bool OrvApp::OnInit() {
    UseXdgFileLayout();
    const StartArguments start = ParseStartArguments(argv.GetArguments());
    const wxString& word = start.word;

    // The hand-over to a running copy joins here: when IsAnotherInstanceRunning, send word
    // (or raise the running copy when word is empty) and return false.

    wxHandleFatalExceptions(true);
    // The program stays resident when its main window closes.
    SetExitOnFrameDelete(false);
    LoadSettings();
    LoadUserId();
    SetUpDirectories();
    wxInitAllImageHandlers();
    updateAvailable = false;

    // The update check joins here.

    // The dictionary opens here.

    // The skin joins here.

    // The advert slot and its first fetch join here.

    // The resident window joins here (after the settings: it registers the shortcut key).

    // The mouse gestures join here (after the resident window, which the gesture thread reads).

    // The IPC server joins here; a failure is reported as
    // "Internal Error: Unable to start IPC Server." and start-up goes on.

    if (!start.quiet) {
        if (!word.empty()) {
            Translate(word);
        } else {
            // The resident window shows the main frame here.
        }
    }
    return true;
}

int OrvApp::OnExit() {
    delete instanceChecker;
    instanceChecker = nullptr;

    // The IPC server stops here.

    // The advert slot is released here.

    // The dictionary closes here.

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
    // The whole chain and private to the user: a fresh account may lack ~/.local/share, and the
    // directory may hold the program's own sockets. A failure is reported later by the skin.
    if (!wxFileName::DirExists(userDir)) wxFileName::Mkdir(userDir, 0700, wxPATH_MKDIR_FULL);
}

void UseXdgFileLayout() {
    // The config file goes to ~/.config/<name>.conf and the data to ~/.local/share/<name>; the
    // classic layout would give both the same path ~/.<name>.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
}
