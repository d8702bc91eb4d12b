// The program's online service and the pending advert: the update check at start-up, the report
// of every word the dictionary did not find, and the advert text that the next entry page shows.
// Every exchange runs on a detached worker thread; the GUI thread never waits for one.
#pragma once

#include <wx/string.h>

#include <atomic>

#include "advert_slot.h"
#include "missing_word_report_thread.h"
#include "service_endpoint.h"

// Reads the service host ("ServiceHost" in the default config store) and keeps it, with the user
// identifier, for the worker threads. Call once on the GUI thread at start-up, before any
// service thread starts.
void ConfigureOnlineServices(const wxString& userId);

// Starts the one update check of a run. When the service answers with the boolean true,
// `updateAvailable` is set; any other outcome leaves it alone. A thread that cannot be created
// is silently dropped.
void StartUpdateCheck(std::atomic<bool>& updateAvailable);

// Creates and runs a MissingWordReportThread for the word; silently nothing when the thread
// cannot be created.
void StartMissingWordReport(const wxString& word);
