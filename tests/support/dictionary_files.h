// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: writes a dictionary (index and windows-1251 text) into a fresh temporary
// directory, from entry texts or from a committed UTF-8 source file.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/text_encoding.h"
#include "temp_dir.h"

// One entry: its lines, the first being the headword.
using EntryLines = std::vector<wxString>;

// The encoding the helpers below write: windows-1251, or UTF-8 with its marker when the
// environment has ORVIK_TEST_DICTIONARY_TEXT=utf-8 (CTest runs the dictionary tests both ways).
TextEncoding TestDictionaryEncoding();

// Bytes of the text file: each entry's lines in that encoding, each line ended by lineEnd.
std::string EncodeEntries(const std::vector<EntryLines>& entries,
                          std::vector<std::uint32_t>& offsets, const std::string& lineEnd = "\r\n");
std::string EncodeIndex(const std::vector<std::uint32_t>& offsets);
void WriteBytes(const wxString& path, const std::string& bytes);

// Writes <dir>/en_bg.index and <dir>/en_bg.txt from entries in the order given (the caller
// sorts them); returns the index path.
wxString WriteDictionary(const wxString& dir, const std::vector<EntryLines>& entries,
                         const std::string& lineEnd = "\r\n");

// Writes the word index and a forms file (the given lines after the forms header) beside the
// dictionary at indexPath, as orvik-mkdict does.
void WriteCompanions(const wxString& indexPath, const std::string& formLines = std::string());

// Reads a UTF-8 source text: entries separated by blank lines, each a headword line and the
// lines of its translation.
std::vector<EntryLines> ReadSourceText(const wxString& path);
// The committed source text of a fixture, tests/dictionary/fixtures/<name>.txt.
wxString FixturePath(const wxString& name);

// Entries sorted by CompareHeadwords of their headwords, keeping the given order of equals.
void SortEntries(std::vector<EntryLines>& entries);
