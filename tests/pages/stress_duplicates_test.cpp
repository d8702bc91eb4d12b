// SPDX-License-Identifier: GPL-3.0-or-later
// Translations shown once when they differ only by the stress mark, on lines as the
// dictionary text has them.
#include "pages/stress_duplicates.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The stress mark is a combining character of its own, so the literals must be decoded as UTF-8 to
// keep it next to its vowel.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

TEST(StressDuplicates, ShowsEachTranslationOnceWithItsMark) {
    struct Case {
        const char* name;
        const char* line;
        const char* shown;
    };
    // The marked form wins but takes the place of the first one: "къща, къ́ща" becomes "къ́ща". A
    // <br /> starts the comparison afresh, so the last "къща" of the joined lines stays. A comma
    // separates only with a space after it, which makes "1,5, 1,5" two items and not four. The
    // semicolon that ends &amp; separates nothing, though a space follows it.
    const std::vector<Case> cases = {
        {"marked first", "къ́ща, къща", "къ́ща"},
        {"marked second keeps the first place", "къща, къ́ща", "къ́ща"},
        {"after a label", "същ. къ́ща, къща", "същ. къ́ща"},
        {"among others", "дом, къ́ща, къща, сгра́да", "дом, къ́ща, сгра́да"},
        {"a plain repeat", "вода, вода", "вода"},
        {"grave and acute alike", "пи\xcc\x80ша, пи́ша, пиша", "пи\xcc\x80ша"},
        {"the letter ѝ is not a marked и", "ѝ, и", "ѝ, и"},
        {"different words stay", "ка́нджа, кандя", "ка́нджа, кандя"},
        {"a stress elsewhere is another word", "за́мък, замъ́к", "за́мък"},
        {"semicolons separate too", "бряг; бря́г; плаж", "бря́г; плаж"},
        {"a character reference is not a separator", "A &amp; B, a &amp; b, A &amp; B",
         "A &amp; B, a &amp; b"},
        {"each joined line alone", "къ́ща, къща<br />house, house<br />къща",
         "къ́ща<br />house<br />къща"},
        {"one translation", "къ́ща", "къ́ща"},
        {"nothing", "", ""},
        {"a comma without a space is part of a word", "1,5, 1,5", "1,5"},
    };
    // A failure names its case and the loop goes on, so one run shows all the lines that differ.
    for (const Case& c : cases) {
        EXPECT_EQ(WithoutStressDuplicates(U(c.line)), U(c.shown)) << c.name;
    }
}

}  // namespace
