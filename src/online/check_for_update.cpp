// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_for_update.h"

#include <XmlRpc.h>

#include "service_call.h"
#include "service_endpoint.h"

void CheckForUpdate(std::atomic<bool>& updateAvailable) {
    XmlRpc::XmlRpcValue params;
    params[0] = ToWireString(GetServiceEndpoint().userId);
    params[1] = ORVIK_VERSION;
    XmlRpc::XmlRpcValue result;
    // Only a real boolean counts: "yes" or 1 from a confused service is not an answer.
    if (CallService("/services/check_for_update/", "check_for_update", params, result) &&
        result.getType() == XmlRpc::XmlRpcValue::TypeBoolean) {
        updateAvailable = static_cast<bool>(result);
    }
}
