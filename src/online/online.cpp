#include "online.h"

#include <wx/config.h>

#include "check_for_update_thread.h"

void ConfigureOnlineServices(const wxString& userId, bool userChoseService) {
    ServiceEndpoint endpoint;
    endpoint.host = DefaultServiceHost;
    endpoint.enabled = userChoseService;
    if (wxConfigBase* config = wxConfigBase::Get()) {
        wxString setting;
        // A host written into the config file by hand is a choice of its own. A setting that
        // cannot be parsed leaves the default in place.
        if (config->Read(ServiceHostKey, &setting)) {
            endpoint.enabled = true;
            ParseServiceHost(setting, endpoint);
        }
    }
    endpoint.userId = userId;
    SetServiceEndpoint(endpoint);
}

bool OnlineServicesEnabled() {
    return GetServiceEndpoint().enabled;
}

namespace {

// Creates and runs a detached thread; one that cannot start is dropped without a word.
void RunDetached(wxThread* thread) {
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread;
    }
}

}  // namespace

void StartUpdateCheck(std::atomic<bool>& updateAvailable) {
    if (!OnlineServicesEnabled()) return;
    RunDetached(new CheckForUpdateThread(updateAvailable));
}

void StartMissingWordReport(const wxString& word) {
    if (!OnlineServicesEnabled()) return;
    RunDetached(new MissingWordReportThread(word));
}
