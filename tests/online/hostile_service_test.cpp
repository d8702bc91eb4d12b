// SPDX-License-Identifier: GPL-3.0-or-later
// Answers from a service that is broken or hostile: each ends as a failed call, in a few seconds,
// without taking the caller's memory or stack.
#include <XmlRpc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "online/bounded_client.h"
#include "online/service_call.h"
#include "service_peer.h"

using namespace std::chrono_literals;

namespace {

bool Call(XmlRpc::XmlRpcValue& result) {
    XmlRpc::XmlRpcValue params;
    params[0] = std::string("user-7");
    return CallService("/services/fetch_ad/", "fetch_ad", params, result);
}

}  // namespace

TEST(AnswerNesting, CountsOpenElements) {
    struct Case {
        const char* xml;
        int limit;
        bool within;
    };
    const Case cases[] = {
        {"<a><b><c/></b></a>", 2, true},
        {"<a><b><c></c></b></a>", 2, false},
        {"<?xml version='1.0'?><!-- <x><y><z> --><a></a>", 1, true},
        {"<a><![CDATA[<x><y>]]></a>", 1, true},
        {"<a></a><b></b><c></c>", 1, true},
        {"</a></a></a><a><b>", 2, true},
        {"<a><b", 1, true},
        {"", 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(XmlNestingWithin(c.xml, c.limit), c.within) << c.xml;
}

TEST(HostileService, AnswersOverTheLimitsFail) {
    struct Case {
        const char* answer;
        bool ok;
    };
    const Case cases[] = {
        {"nested-3", true},
        {"bytes-1000", true},
        // Nested far deeper than any answer, yet well under the size cap.
        {"nested-1000", false},
        // Past the size cap, by a little and by a lot.
        {"bytes-70000", false},
        {"bytes-50000000", false},
    };
    for (const Case& c : cases) {
        ServicePeer service(c.answer);
        service.Use("user-7", 20.0);
        XmlRpc::XmlRpcValue result;
        EXPECT_EQ(Call(result), c.ok) << c.answer;
        EXPECT_EQ(service.Requests().size(), 1u) << c.answer;
    }
}

TEST(HostileService, ASlowAnswerIsAbandonedWithinSeconds) {
    // The answer would take about two minutes; the default limit ends the call long before.
    ServicePeer service("drip");
    ServiceEndpoint endpoint;
    endpoint.host = "127.0.0.1";
    endpoint.port = service.Port();
    endpoint.userId = "user-7";
    SetServiceEndpoint(endpoint);
    const auto start = std::chrono::steady_clock::now();
    XmlRpc::XmlRpcValue result;
    EXPECT_FALSE(Call(result));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}
