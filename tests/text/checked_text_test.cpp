// SPDX-License-Identifier: GPL-3.0-or-later
// Code points that are no characters never reach the toolkit; everything else is left alone.
#include "text/checked_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the two text filters over tables of input and expected output, naming the failing case.
// FromCodePoints casts each value straight to wchar_t, which holds 32 bits on Linux, so surrogates
// and values past the range reach the filter unchanged. The same conversion builds the expected
// text.
wxString FromCodePoints(const std::u32string& points) {
    std::wstring wide;
    for (char32_t c : points) wide += static_cast<wchar_t>(c);
    return wxString(wide);
}

TEST(CheckedText, CodePointsPastTheRangeOrSurrogatesBecomeReplacements) {
    struct Case {
        const char* name;
        std::u32string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"plain", U"abc", U"abc"},
        {"Cyrillic and the last code point", U"\u0434\U0010FFFF", U"\u0434\U0010FFFF"},
        {"past U+10FFFF", U"a\x124762z", U"a\uFFFDz"},
        {"just past", U"\x110000", U"\uFFFD"},
        {"a lone surrogate", U"x\xD800y\xDFFF", U"x\uFFFDy\uFFFD"},
        {"the top of the 32 bits", U"\xFFFFFFFF", U"\uFFFD"},
        {"empty", U"", U""},
    };
    for (const Case& c : cases) {
        const wxString checked = WithValidCodePoints(FromCodePoints(c.text));
        EXPECT_EQ(checked, FromCodePoints(c.expected)) << c.name;
        // What is left converts to UTF-8 and back whole.
        EXPECT_EQ(wxString::FromUTF8(checked.utf8_str()), checked) << c.name;
    }
}

TEST(CheckedText, CharacterReferencesThatNameNoCharacter) {
    struct Case {
        const char* html;
        const char* expected;
    };
    // 1114112 is 0x110000 and 57343 is 0xDFFF. The replacement is written in hex even for a
    // decimal reference, and a missing semicolon stays missing.
    const Case cases[] = {
        {"&#x110000;", "&#xFFFD;"},
        {"a&#1114112;b", "a&#xFFFD;b"},
        {"&#X110000;&#x110000", "&#xFFFD;&#xFFFD"},
        {"&#0;&#x0;&#xD800;&#57343;", "&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;"},
        {"&#99999999999999999999999999;", "&#xFFFD;"},
        {"&#xffffffffffffffffffff1;", "&#xFFFD;"},
        // Characters, and what is no numeric reference, stay as written.
        {"&#x10FFFF;&#1076;&#65;&amp;", "&#x10FFFF;&#1076;&#65;&amp;"},
        {"&#;&#x;&#xg;&# 1;&", "&#;&#x;&#xg;&# 1;&"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithValidCharacterReferences(c.html), c.expected) << c.html;
}

}  // namespace
