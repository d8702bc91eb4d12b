// SPDX-License-Identifier: GPL-3.0-or-later
// Word keys: a headword reduced to what lookups compare, its letters only, case folded, one
// windows-1251 byte per letter (Latin a-z, Cyrillic а-я). Two headwords with the same key are
// the same word to CompareHeadwords.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// The key of a text: its letters lower-cased as windows-1251 bytes; everything else dropped.
std::string WordKey(const wxString& text);
// The key of windows-1251 bytes, as the dictionary's text file holds them.
std::string WordKeyFromBytes(const char* bytes, size_t length);

// Edit distance where a letter dropped, added or changed, or two neighbouring letters swapped,
// each count as one edit (optimal string alignment). Stops early and returns limit + 1 once
// the distance must exceed limit.
int DamerauDistance(const std::string& a, const std::string& b, int limit = 1 << 20);

// 32-bit FNV-1a of the bytes.
std::uint32_t KeyHash(const std::string& bytes);

// Every distinct string made by dropping up to maxDrops letters from the first prefixLength
// letters of key (the prefix itself included), sorted. Two keys within maxDrops edits of each
// other always share one of these.
std::vector<std::string> DropVariants(const std::string& key, size_t prefixLength, int maxDrops);
