// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_colours.h"

#include <wx/tokenzr.h>
#include <wx/wxcrt.h>

namespace {

// Fills a PageColours, which begins with its default colours, from lines of text. Each line is
// split at its first '=' and both halves are trimmed; only when the value is '#' and six hex
// digits is the name looked up, so a rejected line leaves the earlier colour in place.
bool IsColour(const wxString& value) {
    if (value.length() != 7 || value[0] != '#') return false;
    for (size_t i = 1; i < value.length(); ++i)
        if (!wxIsxdigit(value[i])) return false;
    return true;
}

}  // namespace

PageColours ParsePageColours(const wxString& text) {
    PageColours colours;
    // The values go into HTML attributes: only the plain colour form is ever taken.
    const std::pair<const char*, wxString*> fields[] = {{"text", &colours.text},
                                                        {"link", &colours.link},
                                                        {"accent", &colours.accent},
                                                        {"rule", &colours.rule},
                                                        {"quiet", &colours.quiet}};
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        const wxString name = line.BeforeFirst('=').Trim(true).Trim(false);
        // A line without '=' gives an empty value here, which IsColour then rejects.
        const wxString value = line.AfterFirst('=').Trim(true).Trim(false).Lower();
        if (!IsColour(value)) continue;
        // Names match by exact case, and when one is repeated the last valid line wins.
        for (const auto& [key, field] : fields)
            if (name == key) *field = value;
    }
    return colours;
}
