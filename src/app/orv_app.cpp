// OrvApp: start-up in a fixed order, shutdown, restart.
#include "orv_app.h"

#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/fileconf.h>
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
#include "ipc/ipc_directory.h"
#include "ipc/orv_server.h"
#include "ipc/remote_command.h"
#include "main_window.h"
#include "online/advert_slot.h"
#include "online/online.h"
#include "platform/desktop_theme.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/user_id.h"
#include "settings/user_paths.h"
#include "skin/skin.h"
#include "start_arguments.h"
#include "ui/orv_tray_icon.h"
#include "ui/orvtml.h"

wxIMPLEMENT_APP_NO_MAIN(OrvApp);

OrvApp::OrvApp() = default;

OrvApp::~OrvApp() = default;

bool OrvApp::OnInit() {
    // main() sent errors to stderr while there was no display; from here on they are shown in
    // message boxes (the default target is made again on first use).
    delete wxLog::SetActiveTarget(nullptr);
    const StartArguments start = ParseStartArguments(argv.GetArguments());
    const wxString& word = start.word;

    // A running copy takes the word (or shows its main window) and this one ends.
    if (IsAnotherInstanceRunning()) {
        if (!word.empty()) {
            SendTranslateCommand(word);
        } else {
            RaiseRunningInstance(GetX11Platform());
        }
        m_handedOver = true;
        return false;
    }

    // Only the copy that runs touches the user's files: a second start may race the first.
    UseUserConfigFile(CurrentUserPaths(), CurrentOldUserPaths());

    wxHandleFatalExceptions(true);
    RememberFatalSignals();
    // The dialog then comes from a fresh image of this program, whatever state this one is in.
    ShowCrashReportsFromAFreshImage(
        std::string(wxStandardPaths::Get().GetExecutablePath().fn_str()));
    // The program stays resident when its main window closes.
    SetExitOnFrameDelete(false);
    ReadSettings();
    LoadUserId();
    SetUpDirectories();
    wxInitAllImageHandlers();
    // Only a selection the user makes in the program's windows may take PRIMARY over.
    KeepTextBoxesOffTheSelection();
    m_updateAvailable = false;
    m_platform = &GetX11Platform();

    // Before the first service thread: the installation id is final by now.
    SetUpOnlineService();
    StartUpdateCheck();

    m_dictionary = OpenDictionary(m_appDir);

    m_skin = std::make_unique<Skin>(m_appDir, m_userDir);
    // A chosen skin that has gone away leaves the default one.
    if (!m_skin->SetSkin(SkinToUse(m_settings.skin, DesktopThemeIsDark())))
        m_skin->SetSkin(kDefaultSkinName);

    m_adverts = AdvertSlot::Create();
    m_adverts->StartAdvertFetch();

    // After the settings: it registers the shortcut key.
    m_resident = new OrvResident(CaptureContext{*m_platform, *wxTheClipboard, m_settings, *this});
    m_mainWindow = std::make_unique<MainWindow>(
        m_resident,
        FrameContext{*this, m_dictionary, *m_skin, m_adverts.get(), ReadSkinPageColours(*m_skin)},
        *m_platform);

    m_trayIcon = CreateTrayIcon(*this, *m_skin);

    // After the resident window, which the gesture thread reports to.
    if (m_settings.mouseGestures) StartMouseGestures();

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
    m_trayIcon.reset();

    m_instanceChecker.reset();

    m_ipcServer.reset();

    m_adverts.reset();

    // Closed, not gone: the main window, deleted below, still holds it.
    m_dictionary = Dictionary();

    // Deleted at once rather than deferred: the main loop has already ended.
    m_mainWindow.reset();
    if (wxWindow* window = wxWindow::FindWindowById(kResidentWindowId)) delete window;
    m_resident = nullptr;
    return 0;
}

bool OrvApp::IsAnotherInstanceRunning() {
    m_instanceChecker = std::make_unique<wxSingleInstanceChecker>();
    // A lock that cannot be made at all leaves this copy to run as the only one.
    // In the user's runtime directory (or the private fallback), not in the home directory.
    if (!m_instanceChecker->Create(kInstanceLockName, UserIpcDirectory())) return false;
    return m_instanceChecker->IsAnotherRunning();
}

void OrvApp::ReadSettings() {
    m_settings = LoadSettings();
}

void OrvApp::LoadUserId() {
    m_userId.clear();
    wxConfigBase* config = wxConfigBase::Get();
    if (!config) return;
    m_userId =
        LoadOrCreateUserId(*config, std::time(nullptr), static_cast<unsigned long>(gettid()));
}

void OrvApp::SetUpDirectories() {
    const wxString argv0 = argc > 0 ? wxString(argv[0]) : wxString();
    // From the real path of the program: argv[0] may be a link in PATH or relative to another
    // working directory.
    m_appDir = ProgramDataDirectory(ExecutableDirectory(argv0));
    m_executable = wxStandardPaths::Get().GetExecutablePath();
    m_userDir = CurrentUserPaths().dataDir;
    // Private to the user, as it may hold the program's own sockets; the whole chain, in case a
    // parent is missing. A failure is reported later by the skin.
    if (!wxFileName::DirExists(m_userDir)) wxFileName::Mkdir(m_userDir, 0700, wxPATH_MKDIR_FULL);
}

void OrvApp::SetUpOnlineService() {
    ConfigureOnlineServices(m_userId, m_settings.onlineService);
}

void OrvApp::StartUpdateCheck() {
    ::StartUpdateCheck(m_updateAvailable);
}

const char kInstanceLockName[] = "orvik.lock";

std::vector<wxString> UseUserConfigFile(const UserPaths& paths, const OldUserPaths& oldPaths) {
    // A brand-new account may have no config directory yet; the store cannot create it and
    // would greet the user with an error box on its first write.
    if (!wxFileName::DirExists(paths.configDir))
        wxFileName::Mkdir(paths.configDir, 0700, wxPATH_MKDIR_FULL);
    // Before the store reads anything, so that settings of an older version are not missed.
    const std::vector<wxString> problems = MoveOldUserFiles(oldPaths, paths);
    for (const wxString& problem : problems) {
        std::fprintf(stderr, "orvik: %s\n", static_cast<const char*>(problem.utf8_str()));
        wxLogError("%s", problem);
    }
    delete wxConfigBase::Set(new wxFileConfig(wxString(), wxString(), paths.configFile, wxString(),
                                              wxCONFIG_USE_LOCAL_FILE));
    return problems;
}
