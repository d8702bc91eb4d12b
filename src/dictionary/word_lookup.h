// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a text as a reader selected it: the headword as written, then the same word with
// its capitals lowered, then a base form of an inflected word (the last or the first word of a
// phrase), then shorter phrases. Dictionary::LookupEntry and LookupPhrase are built on it.
#pragma once

#include <wx/string.h>

class Dictionary;

// Positions dictionary on the headword for text. Among headwords that differ only in case it
// prefers the one written exactly as text, then text with its first letter lowered, then text
// all in lower case.
bool FindHeadword(Dictionary& dictionary, const wxString& text);
