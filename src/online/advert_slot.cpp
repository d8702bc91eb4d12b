// SPDX-License-Identifier: GPL-3.0-or-later
#include "advert_slot.h"

#include "fetch_ad_thread.h"
#include "service_endpoint.h"

// Passes one text from fetch threads to its reader: Store swaps it in and TakeText empties it,
// both under m_lock, while the atomic m_fetching admits one fetch until FetchEnded clears it.
std::shared_ptr<AdvertSlot> AdvertSlot::Create() {
    return std::shared_ptr<AdvertSlot>(new AdvertSlot);
}

AdvertSlot::~AdvertSlot() = default;

wxString AdvertSlot::TakeText() {
    wxCriticalSectionLocker hold(m_lock);
    wxString taken = m_text.Clone();
    m_text.clear();
    return taken;
}

void AdvertSlot::Store(const wxString& newText) {
    // Copied before locking; the replaced text, swapped into copy, is freed after the lock is
    // released.
    wxString copy = newText.Clone();
    wxCriticalSectionLocker hold(m_lock);
    m_text.swap(copy);
}

void AdvertSlot::StartAdvertFetch() {
    if (!GetServiceEndpoint().enabled) return;
    // exchange returns the old value, so of two simultaneous callers only one goes on.
    if (m_fetching.exchange(true)) return;
    auto* thread = new FetchAdThread(shared_from_this());
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        // The thread never ran, so it will not report its end.
        delete thread;
        m_fetching = false;
    }
}

void AdvertSlot::FetchEnded() {
    m_fetching = false;
}
