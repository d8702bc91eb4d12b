#include "advert_slot.h"

#include <wx/socket.h>

#include "fetch_ad_thread.h"

std::shared_ptr<AdvertSlot> AdvertSlot::Create() {
    return std::shared_ptr<AdvertSlot>(new AdvertSlot);
}

AdvertSlot::~AdvertSlot() = default;

wxString AdvertSlot::TakeText() {
    wxCriticalSectionLocker hold(lock);
    wxString taken = text.Clone();
    text.clear();
    return taken;
}

void AdvertSlot::Store(const wxString& newText) {
    wxString copy = newText.Clone();
    wxCriticalSectionLocker hold(lock);
    text.swap(copy);
}

void AdvertSlot::StartAdvertFetch() {
    // The thread may need sockets for the local advert program; they must be set up on the
    // GUI thread, which is where fetches are started.
    if (wxThread::IsMain() && !wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    auto* thread = new FetchAdThread(shared_from_this());
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread;
    }
}

namespace {

std::shared_ptr<AdvertSlot>& ProcessSlot() {
    static std::shared_ptr<AdvertSlot> slot;
    return slot;
}

}  // namespace

void CreateAdvertSlot() {
    ProcessSlot() = AdvertSlot::Create();
}

AdvertSlot* GetAdvertSlot() {
    return ProcessSlot().get();
}

void DestroyAdvertSlot() {
    ProcessSlot().reset();
}
