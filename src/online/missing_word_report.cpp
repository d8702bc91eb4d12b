// SPDX-License-Identifier: GPL-3.0-or-later
#include "missing_word_report.h"

#include <XmlRpc.h>

#include "service_call.h"
#include "service_endpoint.h"

void ReportMissingWord(const std::string& wireWord) {
    XmlRpc::XmlRpcValue params;
    params[0] = ToWireString(GetServiceEndpoint().userId);
    params[1] = wireWord;
    XmlRpc::XmlRpcValue result;
    // The service's answer is of no use to the program.
    CallService("/services/report_word/", "report_word", params, result);
}
