// SPDX-License-Identifier: GPL-3.0-or-later
#include "online.h"

#include <ctime>
#include <mutex>

#include "check_for_update.h"
#include "missing_word_report.h"
#include "report_limit.h"
#include "service_call.h"
#include "service_worker.h"

bool ConfigureOnlineServices(const wxString& userId, bool enabled, const wxString& serviceHost) {
    ServiceEndpoint endpoint;
    endpoint.host = DefaultServiceHost;
    // The port and time limit keep the defaults of ServiceEndpoint unless the parsed host names a
    // port of its own.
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

void StartUpdateCheck(std::atomic<bool>& updateAvailable) {
    if (!OnlineServicesEnabled()) return;
    // The flag is captured by reference and written later on the worker thread, so it must live
    // until the queued call has run.
    PostServiceCall([&updateAvailable] { CheckForUpdate(updateAvailable); });
}

void StartMissingWordReport(const wxString& word) {
    if (!OnlineServicesEnabled()) return;
    // Converted here, so the worker gets a plain std::string, and the limit compares the same
    // bytes that are sent.
    std::string wire = ToWireString(word);
    {
        static std::mutex* lock = new std::mutex;  // never destroyed, like the worker
        static ReportLimit* limit = new ReportLimit;
        std::lock_guard<std::mutex> hold(*lock);
        // Whole days since 1970 in UTC: second 86399 is day 0, second 86400 is day 1.
        if (!limit->Admit(wire, std::time(nullptr) / (24 * 3600))) return;
    }
    PostServiceCall([wire = std::move(wire)] { ReportMissingWord(wire); });
}
