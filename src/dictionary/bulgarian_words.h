// SPDX-License-Identifier: GPL-3.0-or-later
// Bulgarian text for the reverse (Bulgarian→English) index: the key of a word or phrase, the
// words and phrases of a sense, and the base forms an inflected word may come from.
#pragma once

#include <string>
#include <vector>

// Whether the UTF-8 text holds a Cyrillic letter: such a text is looked up Bulgarian→English.
bool HasCyrillic(const std::string& text);

// The key of a Bulgarian word or phrase: its Cyrillic words lower-cased and joined by one space
// (a hyphen inside a word is kept). Empty when it holds a non-Cyrillic letter or digit, or no
// word at all.
std::string BulgarianKey(const std::string& text);

// The keys a sense text holds: each run of Cyrillic words between punctuation (a comma,
// semicolon, full stop, parentheses and what they enclose dropped) as a phrase when it has more
// than one word, and each of its words. In order of appearance, none twice.
std::vector<std::string> BulgarianTermsOf(const std::string& sense);

// Keys the word key may be an inflected form of, most likely first, by rule: the definite
// article (водата → вода, градът → град), the plural (книги → книга, градове → град), the
// forms of a verb (четох → чета, говориш → говоря) and of an adjective (добра → добър). Only
// candidates: the index decides which exist.
std::vector<std::string> BulgarianBaseCandidates(const std::string& key);

// The edit distance (insertions, deletions, substitutions) between two keys, in letters; stops
// counting past limit and then returns limit + 1.
std::size_t BulgarianDistance(const std::string& a, const std::string& b, std::size_t limit);
