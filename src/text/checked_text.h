// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (config files, adverts, skin pages) checked before it reaches the toolkit,
// which asserts on a code point past U+10FFFF or a surrogate and then cannot convert the text
// back to UTF-8. What is not a character becomes U+FFFD, so the rest of the text is kept. (The
// toolkit's UTF-8 decoder lets such code points through when the bytes hold them.)
#pragma once

#include <wx/string.h>

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Whether the code point is a character: at most U+10FFFF and not a surrogate.
bool IsValidCodePoint(char32_t c);

// The text with every code point that is not a character replaced by U+FFFD.
wxString WithValidCodePoints(const wxString& text);

// HTML with every numeric character reference ("&#NNN;", "&#xHHH;") that names no character
// (0, a surrogate, past U+10FFFF) written as "&#xFFFD;" instead.
wxString WithValidCharacterReferences(const wxString& html);
