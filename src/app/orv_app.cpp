// OrvApp: start-up in a fixed order, shutdown, restart.
#include "orv_app.h"

#include <unistd.h>
#include <wx/clipbrd.h>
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

#include "activation/orv_resident.h"
#include "crash/crash_report.h"
#include "dictionary/dictionary.h"
#include "ipc/orv_server.h"
#include "ipc/remote_command.h"
#include "main_window.h"
#include "online/advert_slot.h"
#include "online/online.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/user_id.h"
#include "skin/skin.h"
#include "start_arguments.h"

wxIMPLEMENT_APP_NO_MAIN(OrvApp);

OrvApp::OrvApp() = default;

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
            RaiseRunningInstance(GetX11Platform());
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
    m_updateAvailable = false;
    m_platform = &GetX11Platform();

    // Before the first service thread: the installation id is final by now.
    SetUpOnlineService();
    StartUpdateCheck();

    OpenDictionary(m_appDir);

    m_skin = std::make_unique<Skin>(m_appDir, m_userDir);
    m_skin->SetSkin("default");

    m_adverts = AdvertSlot::Create();
    m_adverts->StartAdvertFetch();

    // After the settings: it registers the shortcut key.
    m_resident = new OrvResident(CaptureContext{*m_platform, *wxTheClipboard, *GetSettings(), *this});
    m_mainWindow = std::make_unique<MainWindow>(m_resident,
                                                FrameContext{*this, *m_skin, m_adverts.get()});

    // After the resident window, which the gesture thread reports to.
    if (GetSettings()->mouseGestures) StartMouseGestures();

    wxString ipcError;
    m_ipcServer = StartIpcServer(*this, &ipcError);
    if (!m_ipcServer) {
        // One box for the user; the reason goes to the console for whoever investigates.
        std::fprintf(stderr, "orvik: %s\n", static_cast<const char*>(ipcError.utf8_str()));
        wxLogError("Internal Error: Unable to start IPC Server.");
    }

    if (!start.quiet) {
        if (!word.empty()) {
            Translate(word);
        } else {
            m_mainWindow->ShowPrompt();
        }
    }
    return true;
}

int OrvApp::OnExit() {
    delete m_instanceChecker;
    m_instanceChecker = nullptr;

    m_ipcServer.reset();

    m_adverts.reset();

    CloseDictionary();

    // Deleted at once rather than deferred: the main loop has already ended.
    m_mainWindow.reset();
    if (wxWindow* window = wxWindow::FindWindowById(kResidentWindowId)) delete window;
    m_resident = nullptr;
    return 0;
}

bool OrvApp::IsAnotherInstanceRunning() {
    delete m_instanceChecker;
    m_instanceChecker = new wxSingleInstanceChecker;
    // A lock that cannot be made at all leaves this copy to run as the only one.
    if (!m_instanceChecker->Create("orvik_app")) return false;
    return m_instanceChecker->IsAnotherRunning();
}

void OrvApp::LoadUserId() {
    m_userId.clear();
    wxConfigBase* config = wxConfigBase::Get();
    if (!config) return;
    m_userId = LoadOrCreateUserId(*config, std::time(nullptr), static_cast<unsigned long>(gettid()));
}

void OrvApp::SetUpDirectories() {
    const wxString argv0 = argc > 0 ? wxString(argv[0]) : wxString();
    m_appDir = FindAppPath(argv0, wxGetCwd(), wxString());
    m_userDir = wxStandardPaths::Get().GetUserDataDir();
    // Private to the user, as it may hold the program's own sockets; the whole chain, in case a
    // parent is missing. A failure is reported later by the skin.
    if (!wxFileName::DirExists(m_userDir)) wxFileName::Mkdir(m_userDir, 0700, wxPATH_MKDIR_FULL);
}

void OrvApp::SetUpOnlineService() {
    ConfigureOnlineServices(m_userId);
}

void OrvApp::StartUpdateCheck() {
    ::StartUpdateCheck(m_updateAvailable);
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
