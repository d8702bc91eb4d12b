// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding of adverts, as the online service and the local advert program send them, and
// the markup the entry page makes of them: whatever comes in, the markup holds only the allowed
// tags, balanced and at most three deep, and stays within its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "online/fetch_ad_thread.h"
#include "pages/advert_markup.h"

namespace {

// The tags AdvertMarkup writes; an '&' starts one of its entities.
const char* const kTags[] = {"<b>", "</b>", "<i>", "</i>", "<br />", "</a>", "<a href=\"http"};
const char* const kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;"};

bool StartsWithAt(const wxString& text, size_t pos, const char* prefix) {
    return text.compare(pos, wxStrlen(prefix), prefix) == 0;
}

void CheckMarkup(const wxString& markup) {
    if (markup.length() > 6 * kAdvertMaxLength + 16) std::abort();
    int depth = 0;
    bool inAddress = false;
    for (size_t i = 0; i < markup.length(); ++i) {
        const wxUniChar c = markup[i];
        if (inAddress) {
            if (c == '"') {
                if (!StartsWithAt(markup, i, "\">")) std::abort();
                inAddress = false;
                ++i;
            } else if (c == '<' || c == '>' || c <= ' ') {
                std::abort();
            }
            continue;
        }
        if (c == '>' || c == '"') std::abort();
        if (c == '&') {
            bool known = false;
            for (const char* entity : kEntities) known = known || StartsWithAt(markup, i, entity);
            if (!known) std::abort();
        }
        if (c != '<') continue;
        const char* found = nullptr;
        for (const char* tag : kTags)
            if (StartsWithAt(markup, i, tag)) found = tag;
        if (!found) std::abort();
        const std::string tag(found);
        if (tag == "<a href=\"http") {
            inAddress = true;
            ++depth;
            i += tag.size() - 1;
            continue;
        }
        if (tag[1] == '/')
            --depth;
        else if (tag != "<br />")
            ++depth;
        if (depth < 0 || depth > 3) std::abort();
        i += tag.size() - 1;
    }
    if (depth != 0 || inAddress) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    CheckMarkup(AdvertMarkup(DecodeServiceAdvert(std::string(bytes, size))));
    CheckMarkup(AdvertMarkup(DecodeLocalAdvert(bytes, size)));
    return 0;
}
