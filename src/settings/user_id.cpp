#include "user_id.h"

#include <wx/config.h>

wxString LoadOrCreateUserId(wxConfigBase& config, std::time_t now, unsigned long threadId) {
    const wxString key = "UserId";
    wxString userId;
    if (config.HasEntry(key)) {
        if (config.Read(key, &userId)) return userId;
        config.DeleteEntry(key, false);
    }
    const unsigned seconds =
        (now >= 0 && now < 2147483647) ? static_cast<unsigned>(now) : 4294967295u;
    userId = wxString::Format("%u-%u", seconds, static_cast<unsigned>(threadId));
    // A failed write is not reported: the identifier is simply made again on the next start.
    if (config.Write(key, userId)) config.Flush();
    return userId;
}
