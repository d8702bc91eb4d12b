// SPDX-License-Identifier: GPL-3.0-or-later
// The description beside a dictionary: <base>.info next to <base>.index, UTF-8 "key=value"
// lines naming the dictionary, its language pair and its licence. The converter writes it with
// the pair; a dictionary without one (made by hand or by an older converter) still opens, under
// the name of its files.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

struct DictionaryInfo {
    wxString name;       // "FreeDict English–Bulgarian"
    wxString languages;  // source and target language, "en-bg", "en-en"
    wxString licence;    // one line, e.g. "CC BY-SA 3.0, FreeDict contributors"
};

// A description file larger than this is not one and is not read.
constexpr std::size_t kMaxInfoFileBytes = 16 * 1024;
// Longer values are cut to this many characters.
constexpr std::size_t kMaxInfoNameChars = 200;
constexpr std::size_t kMaxInfoLicenceChars = 2000;
// What a dictionary without a usable "languages=" is taken to translate.
extern const char kDefaultDictionaryLanguages[];

// <base>.info for <base>.index.
wxString InfoPathForIndex(const wxString& indexPath);

// The description of the dictionary with this index. A missing, over-long or unreadable file
// gives the defaults: the index file's base name ("en_bg"), "en-bg", no licence; a file that
// lacks a key or holds a bad value gives the default for that key alone. Unknown keys are
// ignored, so later converters can add some.
DictionaryInfo ReadDictionaryInfo(const wxString& indexPath);
// The same from the file's bytes (defaults from indexPath's base name).
DictionaryInfo ParseDictionaryInfo(const std::string& bytes, const wxString& indexPath);

// The file's bytes: one "key=value" line each, UTF-8; line ends inside a value become spaces.
std::string FormatDictionaryInfo(const DictionaryInfo& info);

// True for a language pair of the form "xx-yy": two lower-case ISO 639 codes of two or three
// letters.
bool IsLanguagePair(const wxString& languages);
