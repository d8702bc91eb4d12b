// SPDX-License-Identifier: GPL-3.0-or-later
// The entry and not-found page builders on any entry text.
#include <wx/arrstr.h>

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "pages/page_composer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes that are not valid UTF-8 convert to an empty string, so such input tests the builders
    // on empty text.
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    BuildEntryPage(text, wxString());
    BuildEntryPage(text, text.Left(200));
    // The '\0' turns escaping off, so a backslash stays an ordinary character; 200 characters give
    // at most 201 words.
    wxArrayString similar = wxSplit(text.Left(200), ' ', '\0');
    BuildNotFoundPage(text, similar);
    EscapeHtml(text);
    EscapeQuotes(text);
    return 0;
}
