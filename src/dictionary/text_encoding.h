// SPDX-License-Identifier: GPL-3.0-or-later
// The two encodings of a dictionary's text file. The converter writes UTF-8, marked by the
// UTF-8 byte order mark at the very start of the file (before the first headword, which the
// index still places at offset 0); a file without the mark is windows-1251, as older
// converters and editors wrote it. Both read the same way from then on: a byte-oriented scan
// for line ends, which neither encoding uses inside a character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class TextEncoding { Windows1251, Utf8 };

constexpr char kUtf8Marker[] = "\xEF\xBB\xBF";
constexpr std::size_t kUtf8MarkerBytes = 3;

// The encoding of a text file that starts with these bytes (its first three or fewer).
TextEncoding EncodingOfText(const char* start, std::size_t n);
inline TextEncoding EncodingOfText(const std::string& text) {
    return EncodingOfText(text.data(), text.size());
}
// Where entries may start: past the marker in a UTF-8 file.
inline std::uint64_t TextStart(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? kUtf8MarkerBytes : 0;
}

// Appends the characters of n bytes of the text; a byte that is no character of the encoding
// becomes U+FFFD.
void AppendDecodedText(TextEncoding encoding, const char* bytes, std::size_t n, std::wstring& out);

// The longest start of n bytes that ends on a character boundary (cuts only UTF-8).
std::size_t WholeCharacters(TextEncoding encoding, const char* bytes, std::size_t n);
