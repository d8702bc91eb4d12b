#include "online.h"

#include "check_for_update_thread.h"

bool ConfigureOnlineServices(const wxString& userId, bool enabled, const wxString& serviceHost) {
    ServiceEndpoint endpoint;
    endpoint.host = DefaultServiceHost;
    endpoint.enabled = enabled;
    endpoint.userId = userId;
    const bool usable = serviceHost.empty() || ParseServiceHost(serviceHost, endpoint);
    // A mistyped host of one's own must not send the calls to the default one instead.
    if (!usable) endpoint.enabled = false;
    SetServiceEndpoint(endpoint);
    return usable;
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
