#include "page_nesting.h"

#include <algorithm>
#include <vector>

namespace {

bool IsEmptyElement(const wxString& name) {
    static const char* const kEmpty[] = {"area",  "base",   "br",    "col",  "embed",
                                         "hr",    "img",    "input", "link", "meta",
                                         "param", "source", "track", "wbr"};
    return std::any_of(std::begin(kEmpty), std::end(kEmpty),
                       [&](const char* empty) { return name == empty; });
}

bool IsNameCharacter(wxUniChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':';
}

}  // namespace

bool PageNestingWithin(const wxString& html, int maxDepth) {
    std::vector<wxString> open;
    const std::size_t length = html.length();
    std::size_t at = 0;
    while ((at = html.find('<', at)) != wxString::npos) {
        if (html.compare(at, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", at + 4);
            if (end == wxString::npos) break;
            at = end + 3;
            continue;
        }
        const std::size_t close = html.find('>', at + 1);
        if (close == wxString::npos) break;
        std::size_t i = at + 1;
        const bool endTag = i < length && html[i] == '/';
        if (endTag) ++i;
        const std::size_t nameStart = i;
        while (i < close && IsNameCharacter(html[i])) ++i;
        const wxString name = html.Mid(nameStart, i - nameStart).Lower();
        const bool selfClosed = html[close - 1] == '/';
        at = close + 1;
        if (name.empty()) continue;  // "<!DOCTYPE>", "<?...>", a stray '<'
        if (endTag) {
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend()) open.erase(std::prev(match.base()), open.end());
        } else if (!selfClosed && !IsEmptyElement(name)) {
            open.push_back(name);
            if (static_cast<int>(open.size()) > maxDepth) return false;
        }
    }
    return true;
}
