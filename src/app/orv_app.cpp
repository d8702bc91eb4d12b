// SPDX-License-Identifier: GPL-3.0-or-later
// OrvApp: start-up in a fixed order, shutdown, restart.
#include "orv_app.h"

#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>
#include <ctime>

#include "activation/mouse_gestures_thread.h"
#include "activation/orv_resident.h"
#include "crash/crash_report.h"
#include "history/history_store.h"
#include "ipc/instance_lock.h"
#include "ipc/ipc_directory.h"
#include "ipc/orv_server.h"
#include "ipc/remote_command.h"
#include "lookup/lookup.h"
#include "main_window.h"
#include "online/advert_slot.h"
#include "online/online.h"
#include "platform/desktop_theme.h"
#include "platform/platform.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/user_id.h"
#include "settings/user_paths.h"
#include "skin/skin.h"
#include "start_arguments.h"
#include "ui/bounded_pictures.h"
#include "ui/html_view.h"
#include "ui/orv_frame.h"
#include "ui/orv_tray_icon.h"

wxIMPLEMENT_APP_NO_MAIN(OrvApp);

namespace {

// The longest the rest of the start waits for the main window's first paint.
constexpr int kRestAfterMs = 1000;

}  // namespace

OrvApp::OrvApp() = default;

OrvApp::~OrvApp() = default;

bool OrvApp::OnInit() {
    // main() sent errors to stderr while there was no display; from here on they are shown in
    // message boxes (the default target is made again on first use).
    delete wxLog::SetActiveTarget(nullptr);
    const StartArguments start = ParseStartArguments(argv.GetArguments());
    const wxString& word = start.word;

    // A running copy takes the word (or shows its main window) and this one ends.
    if (IsAnotherInstanceRunning(word)) {
        if (m_handedOverBySocket) {
            // Already taken over while the lock was looked at.
            m_handedOver = true;
        } else if (!word.empty()) {
            m_handedOver = SendTranslateCommand(word);
            if (!m_handedOver)
                std::fprintf(stderr, "orvik: the running copy did not take the word\n");
        } else {
            RaiseRunningInstance(GetPlatform());
            m_handedOver = true;
        }
        return false;
    }

    // Only the copy that runs touches the user's files: a second start may race the first.
    // The store is handed to whoever needs it: the toolkit is not to make a global one of its own
    // that would write the file behind its back.
    wxConfigBase::DontCreateOnDemand();
    OpenSettingsStore();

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
    // Only this copy, which holds the single-instance lock, ever writes the file.
    OpenHistory();
    InstallBoundedImageHandlers();
    // Only a selection the user makes in the program's windows may take PRIMARY over.
    KeepTextBoxesOffTheSelection();
    m_updateAvailable = false;
    m_platform = &GetPlatform();

    // Before the first service thread: the installation id is final by now.
    SetUpOnlineService();

    m_lookup = OpenReadersLookup(m_appDir, m_userDir, m_settings.dictionaries);

    m_skin = std::make_unique<Skin>(m_appDir, m_userDir);
    // A chosen skin that has gone away leaves the default one.
    if (!m_skin->SetSkin(SkinToUse(m_settings.skin, DesktopThemeIsDark())))
        m_skin->SetSkin(kDefaultSkinName);

    m_adverts = AdvertSlot::Create();

    // After the settings: it registers the shortcut key.
    m_resident = new OrvResident(CaptureContext{*m_platform, *wxTheClipboard, m_settings, *this});
    m_mainWindow = std::make_unique<MainWindow>(
        m_resident,
        FrameContext{*this, m_lookup, *m_skin, m_adverts.get(), ReadSkinPageColours(*m_skin),
                     m_store.get(), m_history.get()},
        *m_platform);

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
    StartAfterFirstPaint();
    return true;
}

void OrvApp::StartAfterFirstPaint() {
    OrvFrame* frame = m_mainWindow ? m_mainWindow->Find() : nullptr;
    if (!frame || !frame->IsShown()) {
        CallAfter([this] { StartTheRest(); });
        return;
    }
    // Queued from the frame's own paint: it runs once the whole picture (children included)
    // has gone to the screen.
    frame->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        event.Skip();
        if (!m_restStarted) CallAfter([this] { StartTheRest(); });
    });
    m_restTimer = std::make_unique<wxTimer>();
    m_restTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StartTheRest(); });
    m_restTimer->StartOnce(kRestAfterMs);
}

void OrvApp::StartTheRest() {
    if (m_restStarted) return;
    m_restStarted = true;
    if (m_restTimer) m_restTimer->Stop();
    StartUpdateCheck();
    m_adverts->StartAdvertFetch();
    m_trayIcon = CreateTrayIcon(*this, *m_skin);
    // After the resident window, which the gesture thread reports to.
    if (m_settings.mouseGestures) StartMouseGestures();
}

int OrvApp::OnExit() {
    m_restTimer.reset();
    // First: it reports to the resident window, which goes below.
    m_gestureThread.reset();
    // Its worker stops mid-word and is joined; what it reported is dropped with the frames.
    m_speaker.reset();

    m_trayIcon.reset();

    m_instanceLock.reset();

    m_ipcServer.reset();

    m_adverts.reset();

    // Closed, not gone: the main window, deleted below, still holds it.
    m_lookup = Lookup();

    // Deleted at once rather than deferred: the main loop has already ended.
    m_mainWindow.reset();
    if (wxWindow* window = wxWindow::FindWindowById(kResidentWindowId)) delete window;
    m_resident = nullptr;
    // The process ends without destroying this object (see main): whatever is left goes to disk
    // now.
    if (m_store) m_store->Flush();
    // The last transaction is on disk already; closing folds the log into the file.
    m_history.reset();
    return 0;
}

bool OrvApp::IsAnotherInstanceRunning(const wxString& word) {
    // In the user's runtime directory (or the private fallback), not in the home directory.
    // Without one there is no lock to take, and this copy runs as the only one.
    const wxString dir = UserIpcDirectory();
    if (dir.empty()) return false;
    auto lock = std::make_unique<InstanceLock>(dir + "/" + kInstanceLockName);
    switch (lock->State()) {
        case InstanceLockState::kHeld:
            m_instanceLock = std::move(lock);
            return false;
        case InstanceLockState::kTakenByAnother:
            return true;
        case InstanceLockState::kUnusable:
            break;
    }
    // Something else in the lock's place says nothing about a running copy: the command
    // socket does. A copy that takes the request runs; otherwise this one starts without a lock.
    std::fprintf(stderr, "orvik: the single-instance lock %s\n",
                 static_cast<const char*>(lock->Problem().utf8_str()));
    m_handedOverBySocket =
        word.empty() ? ExecuteRemote(kTopicRaise, wxString()) : SendTranslateCommand(word);
    return m_handedOverBySocket;
}

void OrvApp::OpenSettingsStore() {
    m_store = OpenUserConfigFile(CurrentUserPaths(), CurrentOldUserPaths());
}

void OrvApp::SetSettingsStore(std::unique_ptr<ConfigFile> store) {
    m_store = std::move(store);
}

void OrvApp::ReadSettings() {
    m_settings = m_store ? LoadSettings(*m_store) : Settings();
}

void OrvApp::LoadUserId() {
    m_userId.clear();
    if (!m_store) return;
    m_userId =
        LoadOrCreateUserId(*m_store, std::time(nullptr), static_cast<unsigned long>(gettid()));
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

void OrvApp::OpenHistory() {
    std::string notice;
    m_history = HistoryStore::Open(std::string((m_userDir + "/" + kHistoryFileName).utf8_str()),
                                   static_cast<std::size_t>(m_settings.historyLimit), &notice);
    if (!notice.empty()) {
        std::fprintf(stderr, "orvik: %s\n", notice.c_str());
        wxLogWarning("%s", wxString::FromUTF8(notice.c_str()));
    }
    ApplyHistorySettings();
}

void OrvApp::ApplyHistorySettings() {
    if (!m_history) return;
    m_history->SetRecording(m_settings.keepHistory);
    m_history->SetLimit(static_cast<std::size_t>(m_settings.historyLimit));
}

void OrvApp::ClearHistory() {
    if (m_history) m_history->ClearHistory();
}

void OrvApp::SetUpOnlineService() {
    if (!ConfigureOnlineServices(m_userId, m_settings.onlineService, m_settings.serviceHost)) {
        const wxString problem = wxString::Format(
            "ServiceHost \"%s\" is not a host or host:port; the online service stays off.",
            m_settings.serviceHost);
        std::fprintf(stderr, "orvik: %s\n", static_cast<const char*>(problem.utf8_str()));
    }
}

void OrvApp::StartUpdateCheck() {
    ::StartUpdateCheck(m_updateAvailable);
}

const char kInstanceLockName[] = "orvik.lock";

std::unique_ptr<ConfigFile> OpenUserConfigFile(const UserPaths& paths,
                                               const OldUserPaths& oldPaths) {
    // A brand-new account may have no config directory yet; the store cannot create it and
    // would greet the user with an error box on its first write.
    if (!wxFileName::DirExists(paths.configDir))
        wxFileName::Mkdir(paths.configDir, 0700, wxPATH_MKDIR_FULL);
    // Before the store reads anything, so that settings of an older version are not missed.
    for (const wxString& problem : MoveOldUserFiles(oldPaths, paths)) {
        std::fprintf(stderr, "orvik: %s\n", static_cast<const char*>(problem.utf8_str()));
        wxLogError("%s", problem);
    }
    auto store = std::make_unique<ConfigFile>(paths.configFile);
    // The store has said why in the log, which shows it once the window system runs; the
    // console hears it too.
    if (store->IsRefused())
        std::fprintf(stderr, "orvik: %s\n", static_cast<const char*>(store->Refusal().utf8_str()));
    return store;
}
