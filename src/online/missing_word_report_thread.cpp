/*
 * Reports one missing word from a detached thread, which deletes itself after Entry returns, so it
 * has to be created with new and its pointer not used once it runs.
 */
#include "missing_word_report_thread.h"

#include <XmlRpc.h>

#include "service_call.h"
#include "service_endpoint.h"

MissingWordReportThread::MissingWordReportThread(const wxString& word)
    : wxThread(wxTHREAD_DETACHED), m_word(word.Clone()) {}

MissingWordReportThread::~MissingWordReportThread() = default;

wxThread::ExitCode MissingWordReportThread::Entry() {
    ServiceThreadStarted();
    XmlRpc::XmlRpcValue params;
    params[0] = ToWireString(GetServiceEndpoint().userId);
    params[1] = ToWireString(m_word);
    XmlRpc::XmlRpcValue result;
    // The service's answer is of no use to the program.
    CallService("/services/report_word/", "report_word", params, result);
    return 0;
}
