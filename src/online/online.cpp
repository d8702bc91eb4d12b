#include "online.h"

#include <wx/config.h>

#include "check_for_update_thread.h"

void ConfigureOnlineServices(const wxString& userId) {
    ServiceEndpoint endpoint;
    endpoint.host = DefaultServiceHost;
    if (wxConfigBase* config = wxConfigBase::Get()) {
        wxString setting;
        // A setting that cannot be parsed leaves the default in place.
        if (config->Read(ServiceHostKey, &setting)) ParseServiceHost(setting, endpoint);
    }
    endpoint.userId = userId;
    SetServiceEndpoint(endpoint);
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
    RunDetached(new CheckForUpdateThread(updateAvailable));
}

void StartMissingWordReport(const wxString& word) {
    RunDetached(new MissingWordReportThread(word));
}
