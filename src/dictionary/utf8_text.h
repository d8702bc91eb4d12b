// SPDX-License-Identifier: GPL-3.0-or-later
// Lenient UTF-8 decoding for the dictionary's files: a byte that does not begin or continue a
// well-formed sequence becomes U+FFFD, so a damaged file reads with visible marks where it is
// damaged instead of failing as a whole.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Appends the characters of n bytes to out; returns how many U+FFFD stand for bad bytes.
// An incomplete sequence at the end of the bytes counts as bad.
std::size_t AppendUtf8(const char* bytes, std::size_t n, std::wstring& out);
wxString DecodeUtf8(const char* bytes, std::size_t n);
