#include "online.h"

#include <wx/config.h>

#include <ctime>
#include <mutex>

#include "check_for_update.h"
#include "missing_word_report.h"
#include "report_limit.h"
#include "service_call.h"
#include "service_worker.h"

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

void StartUpdateCheck(std::atomic<bool>& updateAvailable) {
    if (!OnlineServicesEnabled()) return;
    PostServiceCall([&updateAvailable] { CheckForUpdate(updateAvailable); });
}

void StartMissingWordReport(const wxString& word) {
    if (!OnlineServicesEnabled()) return;
    std::string wire = ToWireString(word);
    {
        static std::mutex* lock = new std::mutex;  // never destroyed, like the worker
        static ReportLimit* limit = new ReportLimit;
        std::lock_guard<std::mutex> hold(*lock);
        if (!limit->Admit(wire, std::time(nullptr) / (24 * 3600))) return;
    }
    PostServiceCall([wire = std::move(wire)] { ReportMissingWord(wire); });
}
