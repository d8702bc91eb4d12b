/*
 * Asks the service whether a newer version exists, on a detached thread that deletes itself when
 * Entry returns, and writes the answer into the atomic flag it was given by reference.
 */
#include "check_for_update_thread.h"

#include <XmlRpc.h>

#include "service_call.h"
#include "service_endpoint.h"

CheckForUpdateThread::CheckForUpdateThread(std::atomic<bool>& updateAvailable)
    : wxThread(wxTHREAD_DETACHED), m_updateAvailable(updateAvailable) {}

CheckForUpdateThread::~CheckForUpdateThread() = default;

wxThread::ExitCode CheckForUpdateThread::Entry() {
    ServiceThreadStarted();
    XmlRpc::XmlRpcValue params;
    params[0] = ToWireString(GetServiceEndpoint().userId);
    params[1] = ORVIK_VERSION;
    XmlRpc::XmlRpcValue result;
    // Only a real boolean counts: "yes" or 1 from a confused service is not an answer.
    if (CallService("/services/check_for_update/", "check_for_update", params, result) &&
        result.getType() == XmlRpc::XmlRpcValue::TypeBoolean) {
        // A failed call or an answer of another type leaves the flag as it was.
        m_updateAvailable = static_cast<bool>(result);
    }
    return 0;
}
