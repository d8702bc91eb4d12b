// SPDX-License-Identifier: GPL-3.0-or-later
#include "fetch_ad_thread.h"

#include <XmlRpc.h>
#include <wx/html/htmlpars.h>
#include <wx/snglinst.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "advert_slot.h"
#include "ipc/ipc_directory.h"
#include "local_advert_client.h"
#include "service_call.h"
#include "service_endpoint.h"
#include "text/checked_text.h"

const char AdvertServerLockName[] = "orvik.ads_server";
const char AdvertServiceName[] = "orvik.adserver";
const char AdvertTopic[] = "fetchad";

namespace {

// Only one thread at a time talks to the local advert program.
std::mutex& AdvertSourceLock() {
    static std::mutex* lock = new std::mutex;  // never destroyed: threads may outlive main
    return *lock;
}

wxString FromWindows1251(const char* data, std::size_t size) {
    wxCSConv conv("windows-1251");
    return wxString(data, conv, size);
}

}  // namespace

bool CreateAdvertServerLock(wxSingleInstanceChecker& checker) {
    const wxString dir = UserIpcDirectory();
    return !dir.empty() && checker.Create(AdvertServerLockName, dir);
}

wxString DecodeServiceAdvert(const std::string& bytes) {
    const wxString text =
        FromWindows1251(bytes.data(), std::min(bytes.size(), kAdvertMaxDecodedBytes));
    // A reference past U+10FFFF would reach the toolkit as a character that is none.
    wxHtmlEntitiesParser entities;
    return WithValidCodePoints(entities.Parse(WithValidCharacterReferences(text)));
}

wxString DecodeLocalAdvert(const char* data, std::size_t size) {
    while (size > 0 && data[size - 1] == '\0') --size;
    if (size > kAdvertMaxDecodedBytes) {
        // Cut before a whole UTF-8 sequence, so that a long UTF-8 reply stays UTF-8.
        size = kAdvertMaxDecodedBytes;
        while (size > 0 && (static_cast<unsigned char>(data[size]) & 0xC0) == 0x80) --size;
    }
    if (size == 0) return wxString();
    const wxString utf8 = wxString::FromUTF8(data, size);
    if (!utf8.empty()) return WithValidCodePoints(utf8);
    return FromWindows1251(data, size);
}

FetchAdThread::FetchAdThread(std::shared_ptr<AdvertSlot> slot)
    : wxThread(wxTHREAD_DETACHED), m_slot(std::move(slot)) {}

FetchAdThread::~FetchAdThread() = default;

wxThread::ExitCode FetchAdThread::Entry() {
    ServiceThreadStarted();
    if (!FetchFromLocalSource()) FetchFromService();
    m_slot->FetchEnded();
    // Let go of the slot before the thread counts itself finished.
    m_slot.reset();
    return 0;
}

bool FetchAdThread::FetchFromLocalSource() {
    std::lock_guard<std::mutex> hold(AdvertSourceLock());
    wxSingleInstanceChecker checker;
    if (!CreateAdvertServerLock(checker) || !checker.IsAnotherRunning()) return false;

    const wxString socketPath = UserIpcSocketPath(AdvertServiceName);
    if (socketPath.empty()) return false;
    // A hung advert program must not hold the lock, and with it every later fetch, for ever.
    const double limit = GetServiceEndpoint().timeoutSeconds;
    LocalAdvertClient client(limit < 0 ? 24L * 3600 : std::max(1L, std::lround(limit)));
    if (!client.Connect(socketPath, AdvertTopic)) return false;

    std::string data;
    const bool answered = client.Request(AdvertTopic, wxIPC_TEXT, data);
    client.Disconnect();
    if (answered) {
        const wxString text = DecodeLocalAdvert(data.data(), data.size());
        if (!text.empty()) m_slot->Store(text);
    }
    return true;
}

void FetchAdThread::FetchFromService() {
    XmlRpc::XmlRpcValue params;
    params[0] = ToWireString(GetServiceEndpoint().userId);
    XmlRpc::XmlRpcValue result;
    if (CallService("/services/fetch_ad/", "fetch_ad", params, result) &&
        result.getType() == XmlRpc::XmlRpcValue::TypeString) {
        m_slot->Store(DecodeServiceAdvert(static_cast<const std::string&>(result)));
    }
}
