// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_id.h"

#include <wx/config.h>

#include "text/checked_text.h"

wxString LoadOrCreateUserId(wxConfigBase& config, std::time_t now, unsigned long threadId) {
    const wxString key = "UserId";
    wxString userId;
    if (config.HasEntry(key)) {
        // Only a text of characters is an identifier the service can be sent.
        if (config.Read(key, &userId) && WithValidCodePoints(userId) == userId &&
            !userId.Contains(wxUniChar(kReplacementCharacter)))
            return userId;
        config.DeleteEntry(key, false);
    }
    const unsigned seconds =
        (now >= 0 && now < 2147483647) ? static_cast<unsigned>(now) : 4294967295u;
    userId = wxString::Format("%u-%u", seconds, static_cast<unsigned>(threadId));
    // A failed write is not reported: the identifier is simply made again on the next start.
    if (config.Write(key, userId)) config.Flush();
    return userId;
}
