// SPDX-License-Identifier: GPL-3.0-or-later
// Fetches one advert text into the slot: from the local advert program when one runs, else from
// the online service.
#pragma once

#include <wx/string.h>
#include <wx/thread.h>

#include <memory>
#include <string>

class AdvertSlot;
class wxSingleInstanceChecker;

// Names of the local advert program.
extern const char AdvertServerLockName[];  // "orvik.ads_server"
extern const char AdvertServiceName[];     // "orvik.adserver"
extern const char AdvertTopic[];           // "fetchad"

// Sets the checker on the local advert program's lock, a file in the user's private socket
// directory (UserIpcDirectory) beside the program's own lock and socket, never in the home
// directory itself. False when there is no such directory or the check cannot be set up.
bool CreateAdvertServerLock(wxSingleInstanceChecker& checker);

// Bytes of an advert that are decoded; the rest is dropped unread. Enough for the page's
// advert length even when every character is a numeric entity.
constexpr std::size_t kAdvertMaxDecodedBytes = 16 * 1024;

// The service's advert: windows-1251 bytes that may hold HTML character entities.
wxString DecodeServiceAdvert(const std::string& bytes);

// The reply of the local advert program: UTF-8 text, or windows-1251 when it is not valid UTF-8;
// trailing NULs are dropped.
wxString DecodeLocalAdvert(const char* data, std::size_t size);

class FetchAdThread : public wxThread {
  public:
    explicit FetchAdThread(std::shared_ptr<AdvertSlot> slot);
    ~FetchAdThread() override;

  protected:
    ExitCode Entry() override;

  private:
    // Asks the local advert program. True when a connection was made (the service is then not
    // asked, whether or not a text came back).
    bool FetchFromLocalSource();
    void FetchFromService();

    // A reference, not a plain pointer: the program may drop the slot at exit while this
    // thread still runs.
    std::shared_ptr<AdvertSlot> m_slot;
};
