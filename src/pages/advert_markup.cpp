// SPDX-License-Identifier: GPL-3.0-or-later
#include "advert_markup.h"

#include <vector>

#include "page_composer.h"

namespace {

enum class Tag { Bold, Italic, Link };

// For Bold and Italic only: a link's start tag carries an address, so AdvertMarkup writes it
// itself.
const wxChar* OpenTag(Tag tag) {
    return tag == Tag::Bold ? wxS("<b>") : wxS("<i>");
}

const wxChar* CloseTag(Tag tag) {
    switch (tag) {
        case Tag::Bold:
            return wxS("</b>");
        case Tag::Italic:
            return wxS("</i>");
        case Tag::Link:
            break;
    }
    return wxS("</a>");
}

// Changes ASCII letters only, so the result does not depend on the locale.
wxUniChar Lower(wxUniChar c) {
    return c >= 'A' && c <= 'Z' ? wxUniChar(c.GetValue() + ('a' - 'A')) : c;
}

// What may not follow a tag name directly: with '-' and ':' counted in, "<b-x>" and "<a:b>" are
// not taken for "<b>" and "<a>".
bool IsWordCharacter(wxUniChar c) {
    const wxUniChar l = Lower(c);
    return (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9') || c == '-' || c == '_' || c == ':';
}

bool IsSpace(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads a tag of the allowed set at `pos` (which holds '<'): what it is, whether it is an end
// tag, the link's address, and where the text after it starts.
class TagReader {
  public:
    TagReader(const wxString& text, size_t pos) : m_text(text), m_pos(pos + 1) {}

    // Tries each allowed form in turn and gives true only when the tag is complete up to its '>'.
    // The accessors below are meaningful only after true; on false the position may have moved
    // part of the way, and the caller ignores it.
    bool Read() {
        m_closing = Take('/');
        if (TakeWord("br")) {
            if (m_closing) return false;
            SkipSpaces();
            Take('/');
            m_isBreak = true;
            return Take('>');
        }
        if (TakeWord("b") || TakeWord("i")) {
            // TakeWord has just passed the single letter, so the one before the position tells
            // which of the two matched.
            m_tag = Lower(m_text[m_pos - 1]) == 'b' ? Tag::Bold : Tag::Italic;
            SkipSpaces();
            return Take('>');
        }
        if (!TakeWord("a")) return false;
        m_tag = Tag::Link;
        SkipSpaces();
        if (m_closing) return Take('>');
        if (!TakeWord("href")) return false;
        SkipSpaces();
        if (!Take('=')) return false;
        SkipSpaces();
        // Only spaces may follow the address: a link with a further attribute is refused as a
        // whole.
        return ReadAddress() && (SkipSpaces(), Take('>'));
    }

    bool closing() const { return m_closing; }
    bool isBreak() const { return m_isBreak; }
    Tag tag() const { return m_tag; }
    const wxString& address() const { return m_address; }
    size_t end() const { return m_pos; }

  private:
    bool AtEnd() const { return m_pos >= m_text.length(); }

    bool Take(wxUniChar c) {
        // `c` must be given in lower case, as only the text's side is lowered.
        if (AtEnd() || Lower(m_text[m_pos]) != c) return false;
        ++m_pos;
        return true;
    }

    // The word, not followed by another letter or digit.
    bool TakeWord(const char* word) {
        size_t at = m_pos;
        for (; *word; ++word, ++at)
            if (at >= m_text.length() || Lower(m_text[at]) != wxUniChar(*word)) return false;
        if (at < m_text.length() && IsWordCharacter(m_text[at])) return false;
        // The position moves only on a full match, which lets Read try one word after another at
        // the same place.
        m_pos = at;
        return true;
    }

    void SkipSpaces() {
        while (!AtEnd() && IsSpace(m_text[m_pos])) ++m_pos;
    }

    // A plain web address: http:// or https://, then printable ASCII without quotes, spaces,
    // angle brackets or backslashes; in double or single quotes or bare.
    bool ReadAddress() {
        wxUniChar quote = 0;
        if (!AtEnd() && (m_text[m_pos] == '"' || m_text[m_pos] == '\'')) quote = m_text[m_pos++];
        const size_t start = m_pos;
        while (!AtEnd()) {
            const wxUniChar c = m_text[m_pos];
            if (c <= ' ' || c > '~' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' ||
                c == '`')
                break;
            ++m_pos;
        }
        // The closing quote must be the same as the opening one; an address opened with '"' and
        // ended by an apostrophe is refused.
        if (quote != 0 && !Take(quote)) return false;
        m_address = m_text.Mid(start, m_pos - start - (quote != 0 ? 1 : 0));
        const wxString lower = m_address.Lower();
        const size_t scheme = lower.StartsWith("http://")    ? 7
                              : lower.StartsWith("https://") ? 8
                                                             : 0;
        // The scheme in lower case, as the view's link handler expects it.
        m_address = lower.Left(scheme) + m_address.Mid(scheme);
        return scheme != 0 && m_address.length() > scheme &&
               m_address.length() <= kAdvertMaxLinkLength;
    }

    // A reference, so the text must outlive the reader.
    const wxString& m_text;
    size_t m_pos;
    bool m_closing = false;
    bool m_isBreak = false;
    Tag m_tag = Tag::Bold;
    wxString m_address;
};

// Escaped as any text of a page; control characters other than white space are dropped.
void AppendEscaped(wxString& out, wxUniChar c) {
    if (c >= ' ' || c == '\t' || c == '\n' || c == '\r') AppendEscapedHtml(out, c);
}

}  // namespace

// Copies the text and lets through only the tags TagReader knows, written anew rather than copied.
// `open` is the stack of tags not yet closed; each kind is on it at most once, so links never
// nest. For "<b><i>x</b>" the end tag does not match the innermost <i>, so it comes out as text,
// and the closing loop adds </i></b>.
wxString AdvertMarkup(const wxString& whole) {
    // Cut before reading: a tag split by the cut lacks its '>' and is shown as text.
    const wxString text = whole.Left(kAdvertMaxLength);
    wxString out;
    out.reserve(text.length() + 32);
    std::vector<Tag> open;
    auto isOpen = [&open](Tag tag) {
        for (Tag t : open)
            if (t == tag) return true;
        return false;
    };

    for (size_t i = 0; i < text.length();) {
        if (text[i] != '<') {
            AppendEscaped(out, text[i++]);
            continue;
        }
        TagReader reader(text, i);
        bool used = false;
        if (reader.Read()) {
            if (reader.isBreak()) {
                out += wxS("<br />");
                used = true;
            } else if (reader.closing()) {
                if (!open.empty() && open.back() == reader.tag()) {
                    out += CloseTag(reader.tag());
                    open.pop_back();
                    used = true;
                }
            } else if (!isOpen(reader.tag())) {
                if (reader.tag() == Tag::Link) {
                    out += wxS("<a href=\"");
                    for (wxUniChar c : reader.address()) AppendEscaped(out, c);
                    out += wxS("\">");
                } else {
                    out += OpenTag(reader.tag());
                }
                open.push_back(reader.tag());
                used = true;
            }
        }
        if (used) {
            i = reader.end();
        } else {
            // Not one of ours: the '<' is text, and so is what follows it.
            out += wxS("&lt;");
            // Moves past the '<' alone, so a proper tag later in the refused stretch is still
            // found.
            ++i;
        }
    }
    // Innermost first, so the markup stays well nested and no style or link runs on into the page
    // around it.
    while (!open.empty()) {
        out += CloseTag(open.back());
        open.pop_back();
    }
    return out;
}
