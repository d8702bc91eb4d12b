// SPDX-License-Identifier: GPL-3.0-or-later
// The one pending advert text. Fetches fill it from worker threads; the entry page takes it on
// the GUI thread, so each advert is shown once.
#pragma once

#include <wx/string.h>
#include <wx/thread.h>

#include <atomic>
#include <memory>

// The two operations the entry page needs; tests of the page give their own.
class AdvertSource {
  public:
    virtual ~AdvertSource() = default;
    // The pending text, leaving none; empty when nothing is pending.
    virtual wxString TakeText() = 0;
    // Starts one background fetch that will later fill the pending text.
    virtual void StartAdvertFetch() = 0;
};

// Always held by std::shared_ptr: every running fetch keeps the slot alive, so a fetch that
// ends after the program dropped the slot writes into a live object nobody reads any more.
class AdvertSlot : public AdvertSource, public std::enable_shared_from_this<AdvertSlot> {
  public:
    static std::shared_ptr<AdvertSlot> Create();
    ~AdvertSlot() override;
    AdvertSlot(const AdvertSlot&) = delete;
    AdvertSlot& operator=(const AdvertSlot&) = delete;

    wxString TakeText() override;
    // Starts a fetch unless one is still running: a service that never answers holds up one
    // thread, not one per page.
    void StartAdvertFetch() override;
    // Replaces the pending text.
    void Store(const wxString& newText);
    // The running fetch calls this as it ends, whether or not it brought a text.
    void FetchEnded();
    bool IsFetching() const { return m_fetching.load(); }

  private:
    AdvertSlot() = default;

    std::atomic<bool> m_fetching{false};
    wxString m_text;
    wxCriticalSection m_lock;
};
