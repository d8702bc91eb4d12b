// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_nesting.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The page is scanned as the toolkit's wide characters and names are kept as plain ASCII
// strings: comparing against wxString literals converted each literal at every tag, which cost
// more than the toolkit's own parse of the page.
bool IsEmptyElement(const std::string& name) {
    // Names are compared exactly, which relies on the caller having lower-cased them.
    static const char* const kEmpty[] = {"area",  "base",   "br",    "col",  "embed",
                                         "hr",    "img",    "input", "link", "meta",
                                         "param", "source", "track", "wbr"};
    return std::any_of(std::begin(kEmpty), std::end(kEmpty),
                       [&](const char* empty) { return name == empty; });
}

// Accepts ASCII only, so the narrowing to char in PageNestingWithin loses nothing.
bool IsNameCharacter(wchar_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':';
}

}  // namespace

// Keeps a stack of open element names and fails as soon as it grows past maxDepth. With maxDepth
// 2, "<a><b><c>" fails at the third tag, while "<a><b></b><c>" passes.
bool PageNestingWithin(const wxString& html, int maxDepth) {
    const std::wstring_view page(html.wc_str(), html.length());
    std::vector<std::string> open;
    std::string name;
    const std::size_t length = page.size();
    std::size_t at = 0;
    while ((at = page.find(L'<', at)) != std::wstring_view::npos) {
        if (page.compare(at, 4, L"<!--") == 0) {
            const std::size_t end = page.find(L"-->", at + 4);
            // An unfinished comment, like an unfinished tag below, ends the scan, and the depth
            // reached so far decides.
            if (end == std::wstring_view::npos) break;
            at = end + 3;
            continue;
        }
        const std::size_t close = page.find(L'>', at + 1);
        if (close == std::wstring_view::npos) break;
        std::size_t i = at + 1;
        const bool endTag = i < length && page[i] == L'/';
        if (endTag) ++i;
        name.clear();
        for (; i < close && IsNameCharacter(page[i]); ++i) {
            const wchar_t c = page[i];
            name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        // The index is valid even for "<>", where it lands on the '<' itself.
        const bool selfClosed = page[close - 1] == L'/';
        at = close + 1;
        if (name.empty()) continue;  // "<!DOCTYPE>", "<?...>", a stray '<'
        if (endTag) {
            const auto match = std::find(open.rbegin(), open.rend(), name);
            // The base of a reverse iterator lies one past its element, hence the step back. With
            // div, p and b open, "</p>" removes p and b and leaves div.
            if (match != open.rend()) open.erase(std::prev(match.base()), open.end());
        } else if (!selfClosed && !IsEmptyElement(name)) {
            open.push_back(name);
            if (static_cast<int>(open.size()) > maxDepth) return false;
        }
    }
    return true;
}
