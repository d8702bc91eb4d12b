// SPDX-License-Identifier: GPL-3.0-or-later
// British spellings turned American by rule: only guesses, which the lookup checks against the
// dictionary, so a rule may offer a wrong one but must offer the right one.
#include "lookup/british_spelling.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(BritishSpelling, OffersTheAmericanForm) {
    const struct {
        const char* british;
        const char* american;
    } cases[] = {
        {"honour", "honor"},       {"colourful", "colorful"},  {"centre", "center"},
        {"centres", "centers"},    {"theatre", "theater"},     {"realise", "realize"},
        {"realised", "realized"},  {"realising", "realizing"}, {"organisation", "organization"},
        {"analyse", "analyze"},    {"travelled", "traveled"},  {"travelling", "traveling"},
        {"traveller", "traveler"}, {"catalogue", "catalog"},   {"defence", "defense"},
        {"programme", "program"},  {"anaemia", "anemia"},      {"manoeuvre", "maneuvre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.british);
        const std::vector<wxString> guesses = AmericanSpellings(c.british);
        EXPECT_NE(std::find(guesses.begin(), guesses.end(), wxString(c.american)), guesses.end());
        EXPECT_EQ(std::find(guesses.begin(), guesses.end(), wxString(c.british)), guesses.end());
    }
}

TEST(BritishSpelling, LeavesShortAndPlainWordsAlone) {
    // The rule's letters alone, or at the start of the word, are no British spelling.
    for (const char* word : {"our", "tre", "ence", "ise", "look", "house", "a", ""}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(AmericanSpellings(word).empty());
    }
}

}  // namespace
