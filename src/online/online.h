// SPDX-License-Identifier: GPL-3.0-or-later
// The program's online service and the pending advert: the update check at start-up, the report
// of every word the dictionary did not find, and the advert text that the next entry page shows.
// The update check and the reports are made one after another by the service worker
// (service_worker.h); the advert fetch has a thread of its own, one at a time. The GUI thread
// never waits for any of them.
#pragma once

#include <wx/string.h>

#include <atomic>

#include "advert_slot.h"
#include "service_endpoint.h"

// Keeps the service's address and the user identifier for the worker threads. The service is
// used only when enabled (the user's consent, as the settings record it); serviceHost is "host"
// or "host:port", empty for the default host. A host that cannot be used leaves the service off
// rather than sending to another, and gives false. Call once on the GUI thread at start-up,
// before any service thread starts; while the service is off every Start… below does nothing.
bool ConfigureOnlineServices(const wxString& userId, bool enabled, const wxString& serviceHost);

// Whether the service is switched on for this run.
bool OnlineServicesEnabled();

// Queues the one update check of a run (when the service is on). When the service answers with
// the boolean true, `updateAvailable` is set; any other outcome leaves it alone.
void StartUpdateCheck(std::atomic<bool>& updateAvailable);

// Queues a report of the word (when the service is on), unless the same word, as it goes on the
// wire, was reported today or the day's reports are used up (report_limit.h).
void StartMissingWordReport(const wxString& word);
