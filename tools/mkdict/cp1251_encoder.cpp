// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1251_encoder.h"

#include <wx/strconv.h>

#include <cstring>

namespace {

// Converts text to windows-1251 and back, through a map from characters to bytes and a set of
// replacement tables for what the code page lacks. The map is the inverse of Decode, and the
// tables, whose rows are of this type, are merged by ReplacementTable for Encode. InCp1251 runs a
// text through both directions to show what would survive. FoldHeadwordAccents uses the Latin and
// Cyrillic tables alone, so it changes letters but leaves phonetic symbols and punctuation as they
// are.
struct Replacement {
    wchar_t from;
    const char* to;  // windows-1251 bytes; empty means the character is left out
};

// Accented Latin letters keep their base letter; a few ligatures and letters with no base
// letter of their own are spelt out.
const Replacement LatinReplacements[] = {
    {L'À', "A"}, {L'Á', "A"},  {L'Â', "A"},  {L'Ã', "A"},  {L'Ä', "A"},  {L'Å', "A"}, {L'Æ', "AE"},
    {L'Ç', "C"}, {L'È', "E"},  {L'É', "E"},  {L'Ê', "E"},  {L'Ë', "E"},  {L'Ì', "I"}, {L'Í', "I"},
    {L'Î', "I"}, {L'Ï', "I"},  {L'Ð', "D"},  {L'Ñ', "N"},  {L'Ò', "O"},  {L'Ó', "O"}, {L'Ô', "O"},
    {L'Õ', "O"}, {L'Ö', "O"},  {L'Ø', "O"},  {L'Ù', "U"},  {L'Ú', "U"},  {L'Û', "U"}, {L'Ü', "U"},
    {L'Ý', "Y"}, {L'Þ', "Th"}, {L'ß', "ss"}, {L'à', "a"},  {L'á', "a"},  {L'â', "a"}, {L'ã', "a"},
    {L'ä', "a"}, {L'å', "a"},  {L'ç', "c"},  {L'è', "e"},  {L'é', "e"},  {L'ê', "e"}, {L'ë', "e"},
    {L'ì', "i"}, {L'í', "i"},  {L'î', "i"},  {L'ï', "i"},  {L'ñ', "n"},  {L'ò', "o"}, {L'ó', "o"},
    {L'ô', "o"}, {L'õ', "o"},  {L'ö', "o"},  {L'ø', "o"},  {L'ù', "u"},  {L'ú', "u"}, {L'û', "u"},
    {L'ü', "u"}, {L'ý', "y"},  {L'þ', "th"}, {L'ÿ', "y"},  {L'ā', "a"},  {L'ă', "a"}, {L'ą', "a"},
    {L'ć', "c"}, {L'č', "c"},  {L'ď', "d"},  {L'ē', "e"},  {L'ė', "e"},  {L'ę', "e"}, {L'ě', "e"},
    {L'ğ', "g"}, {L'ī', "i"},  {L'ı', "i"},  {L'ĩ', "i"},  {L'ł', "l"},  {L'ń', "n"}, {L'ň', "n"},
    {L'ō', "o"}, {L'ŏ', "o"},  {L'ő', "o"},  {L'œ', "oe"}, {L'Œ', "OE"}, {L'ř', "r"}, {L'ś', "s"},
    {L'ş', "s"}, {L'š', "s"},  {L'ș', "s"},  {L'Š', "S"},  {L'ţ', "t"},  {L'ț', "t"}, {L'ť', "t"},
    {L'ũ', "u"}, {L'ū', "u"},  {L'ŭ', "u"},  {L'ů', "u"},  {L'ű', "u"},  {L'ź', "z"}, {L'ż', "z"},
    {L'ž', "z"}, {L'Ž', "Z"},  {L'ẽ', "e"},
};

// Cyrillic letters outside the code page: the Bulgarian ѝ and the grave-accented е are the
// plain letters with a stress mark.
const Replacement CyrillicReplacements[] = {
    {L'ѝ', "\xE8"},  // и
    {L'Ѝ', "\xC8"},  // И
    {L'ѐ', "\xE5"},  // е
    {L'Ѐ', "\xC5"},  // Е
};

// Phonetic symbols of the transcriptions, spelt as in SAMPA, except that the stress marks
// keep their common plain-text forms ' and ,.
const Replacement PhoneticReplacements[] = {
    {L'ˈ', "'"},  {L'ˌ', ","},  {L'ː', ":"},  {L'ˑ', ""},  {L'ə', "@"},  {L'ɚ', "@`"}, {L'æ', "{"},
    {L'ɑ', "A"},  {L'ɒ', "Q"},  {L'ʌ', "V"},  {L'ɪ', "I"}, {L'ʊ', "U"},  {L'ɛ', "E"},  {L'ɔ', "O"},
    {L'ɜ', "3"},  {L'ɝ', "3`"}, {L'ɐ', "6"},  {L'ɘ', "@"}, {L'ɵ', "8"},  {L'ɨ', "1"},  {L'ʉ', "}"},
    {L'ɞ', "3"},  {L'ɤ', "7"},  {L'ɯ', "M"},  {L'ʏ', "Y"}, {L'θ', "T"},  {L'ð', "D"},  {L'ʃ', "S"},
    {L'ʒ', "Z"},  {L'ŋ', "N"},  {L'ɹ', "r"},  {L'ɻ', "r"}, {L'ɾ', "4"},  {L'ɽ', "r"},  {L'ɫ', "5"},
    {L'ʟ', "L"},  {L'ɡ', "g"},  {L'ʔ', "?"},  {L'ʍ', "W"}, {L'ʁ', "R"},  {L'ɲ', "J"},  {L'ɱ', "F"},
    {L'ɳ', "n"},  {L'ɖ', "d"},  {L'ʈ', "t"},  {L'ʋ', "v"}, {L'ɦ', "h"},  {L'ʝ', "j"},  {L'ɸ', "p"},
    {L'χ', "X"},  {L'ʰ', "_h"}, {L'ʷ', "_w"}, {L'ʲ', "'"}, {L'ʱ', "_h"}, {L'ˠ', "_G"}, {L'ˤ', "_?"},
    {L'ˀ', "_?"}, {L'ⁿ', "_n"}, {L'ᵊ', "@"},  {L'˞', "`"}, {L'‿', "_"},  {L'˔', ""},   {L'˦', ""},
    {L'˨', ""},   {L'˩', ""},
};

// Punctuation and digits that have a plain equivalent.
const Replacement SymbolReplacements[] = {
    {L'\u2010', "-"}, {L'\u2011', "-"}, {L'\u2212', "-"}, {L'\u2024', "."}, {L'\u2032', "'"},
    {L'\u00D7', "x"}, {L'\u00B2', "2"}, {L'\u00B3', "3"}, {L'\u00B9', "1"}, {L'\u2070', "0"},
    {L'\u2079', "9"}, {L'\u2080', "0"}, {L'\u2081', "1"}, {L'\u2082', "2"}, {L'\u2083', "3"},
    {L'\u2084', "4"}, {L'\u2085', "5"}, {L'\u2086', "6"}, {L'\u2087', "7"}, {L'\u2088', "8"},
    {L'\u2089', "9"},
};

// Built once, at the first call; the values point to string literals, which last as long as the
// program. Small æ and ð are listed only among the phonetic symbols, so they become "{" and "D" in
// ordinary words too, while Æ becomes "AE". If a character were put in two tables, the later one
// would win.
const std::unordered_map<wchar_t, const char*>& ReplacementTable() {
    static const std::unordered_map<wchar_t, const char*> table = [] {
        std::unordered_map<wchar_t, const char*> t;
        for (const Replacement& r : LatinReplacements) t[r.from] = r.to;
        for (const Replacement& r : CyrillicReplacements) t[r.from] = r.to;
        for (const Replacement& r : PhoneticReplacements) t[r.from] = r.to;
        for (const Replacement& r : SymbolReplacements) t[r.from] = r.to;
        return t;
    }();
    return table;
}

// Kept apart from the other marks because Encode counts it as a stress mark.
const wchar_t CombiningAcute = 0x0301;

// Other combining marks (diacritics of the phonetic alphabet, tie bars) are left out.
bool IsCombiningMark(wchar_t c) {
    // The first range contains U+0301 as well, so Encode has to test for the acute before it calls
    // this.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF);
}

}  // namespace

// The table is filled at the first call by converting each byte on its own. Byte 0 also gives 0,
// so a result of 0 does not by itself mean an unassigned byte.
wchar_t Cp1251Encoder::Decode(unsigned char byte) {
    static const std::array<wchar_t, 256> table = [] {
        std::array<wchar_t, 256> t{};
        wxCSConv conv(wxFONTENCODING_CP1251);
        for (int b = 0; b < 256; ++b) {
            const char in[2] = {static_cast<char>(b), 0};
            wchar_t out[4] = {0, 0, 0, 0};
            // The unassigned byte (0x98) does not convert and stays 0.
            if (conv.ToWChar(out, 4, in, 1) != wxCONV_FAILED && out[0] != 0xFFFD) t[b] = out[0];
        }
        return t;
    }();
    return table[byte];
}

// Inverts Decode. Byte 0 and bytes without a character are left out, so U+0000 has no direct byte
// and is encoded as "?".
Cp1251Encoder::Cp1251Encoder() {
    for (int b = 1; b < 256; ++b) {
        const wchar_t c = Decode(static_cast<unsigned char>(b));
        if (c != 0) direct.emplace(c, static_cast<unsigned char>(b));
    }
}

// The direct map is asked first, so a character the code page holds is never replaced. "café"
// gives "cafe" and adds one to charactersReplaced. Both counters add up over all calls on the same
// encoder.
void Cp1251Encoder::Encode(const wxString& text, std::string& out) {
    const auto& replacements = ReplacementTable();
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wchar_t c = *it;
        auto d = direct.find(c);
        if (d != direct.end()) {
            out.push_back(static_cast<char>(d->second));
            continue;
        }
        // This holds after a Latin letter too: an "é" written as "e" plus U+0301 gives "e" and
        // counts as a dropped stress mark, not as a replacement.
        if (c == CombiningAcute) {
            ++stressMarksDropped;
            continue;
        }
        ++charactersReplaced;
        // The mark is counted as a change but writes nothing; without this test it would come out
        // as "?".
        if (IsCombiningMark(c)) continue;
        auto r = replacements.find(c);
        // An empty replacement, such as that of "ˑ", also writes nothing, though the character has
        // been counted.
        out += r != replacements.end() ? r->second : "?";
    }
}

std::string Cp1251Encoder::Encode(const wxString& text) {
    std::string out;
    Encode(text, out);
    return out;
}

wxString InCp1251(const wxString& text) {
    // One encoder serves all calls, which saves building the map each time. Its counters grow, but
    // nothing reads them.
    static Cp1251Encoder encoder;
    wxString out;
    for (unsigned char b : encoder.Encode(text)) out += Cp1251Encoder::Decode(b);
    return out;
}

// Unlike InCp1251, it never writes "?" and keeps combining marks, so "ə" stays "ə". One letter can
// become two: "œ" gives "oe".
wxString FoldHeadwordAccents(const wxString& text) {
    static const std::unordered_map<wchar_t, wxString> folds = [] {
        std::unordered_map<wchar_t, wxString> t;
        for (const Replacement& r : LatinReplacements) t[r.from] = wxString(r.to);
        // The Cyrillic replacements are windows-1251 bytes, not ASCII like the Latin ones, so they
        // are decoded first: byte 0xE8 gives "и". Only the first byte is read, so each row of that
        // table must hold exactly one.
        for (const Replacement& r : CyrillicReplacements)
            t[r.from] = wxString(Cp1251Encoder::Decode(static_cast<unsigned char>(r.to[0])));
        return t;
    }();
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        const auto f = folds.find(static_cast<wchar_t>(c.GetValue()));
        if (f != folds.end())
            out += f->second;
        else
            out += c;
    }
    return out;
}
