// SPDX-License-Identifier: GPL-3.0-or-later
// The pronunciation line against what a learner's dictionary gives, from the transcription lists
// of the FreeDict English-Bulgarian dictionary (dict-freedict-eng-bul 2022.11.18) as they stand.
#include "pages/pronunciation_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The phonetic symbols lie outside most 8-bit character sets, so they are decoded as UTF-8
// whatever the locale.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// The source's "//ˈwɔːtə// /[ˈwɔɾɚ]/" as the dictionary text keeps it: "[ˈwɔːtə; [ˈwɔɾɚ]]".
wxString StoredLine(const wxString& source) {
    wxString line;
    wxString rest = source;
    // Takes one item off the front in each round. The source must close every item it opens, since
    // both searches count on finding the end.
    while (!rest.empty()) {
        wxString item;
        if (rest.StartsWith("//")) {
            // Starting at 2 steps over the opening slashes, which would otherwise be found as the
            // closing ones.
            const size_t end = rest.find("//", 2);
            item = rest.Mid(2, end - 2);
            rest = rest.Mid(end + 2);
        } else {
            const size_t end = rest.find("]/", 2);
            // Keeps both square brackets, the only sign left that the item is phonetic. In
            // "/[ab]/" the closing pair is found at 4, and four characters from position 1 are
            // "[ab]".
            item = rest.Mid(1, end);
            rest = rest.Mid(end + 2);
        }
        // Strips the space on the left, so the next round's check for "//" sees the start of the
        // item.
        rest.Trim(false);
        line += (line.empty() ? "" : "; ") + item;
    }
    return "[" + line + "]";
}

// One word with all its transcriptions and the one or two that should be left of them.
struct WordCase {
    const char* word;
    const char* source;   // the header's transcriptions, as in the FreeDict file
    // Holds a single transcription where the two accents do not differ in the source, as for
    // "house".
    const char* learner;  // British, then American, in the source's notation (ɹ for r)
};

TEST(PronunciationLine, CommonWordsAsALearnersDictionaryGivesThem) {
    // The British one comes first whatever the source's order: "car" lists kɑɹ before kɑː and is
    // shown the other way round. In these cases the pair should also belong together, so "hot"
    // gives hɒt and hɑt. A phonetic item fills a side the phonemic ones leave empty: for "park"
    // pɑːk exists only in brackets, yet it is shown between slashes like the rest.
    const std::vector<WordCase> cases = {
        {"water",
         "//ˈwoːtə// //ˈwætəɹ// //ˈwɑtəɹ// //ˈwɒtə// //ˈwɒtəɹ// //ˈwɔtər// //ˈwɔtəɹ// //ˈwɔːtə// "
         "//ˈwʊtəɹ// /[woːʔɐ]/ /[ˈwoːɾə]/ /[ˈwæɾɚ]/ /[ˈwɑɾɚ]/ /[ˈwɔɾɚ]/ /[ˈwɔːʈə(r)]/ /[ˈwʊɾɚ]/ "
         "/[ˈʋɔːʈə(r)]/",
         "/ˈwɔːtə/ /ˈwɑtəɹ/"},
        {"bird", "//bɜd// //bɜːd// //bɝd// /[bəɪd]/ /[bɝɖ]/", "/bɜːd/ /bɝd/"},
        {"car", "//kɑɹ// //kɑː//", "/kɑː/ /kɑɹ/"},
        {"hot", "//hɑt// //hɒt//", "/hɒt/ /hɑt/"},
        {"work",
         "//wøːk// //wɔɪ̯k// //wɜɹk// //wɜː(ɹ)k// //wɜːk// //wɵːk// /[wœːk]/ /[wɔːk]/ /[wɚk]/ "
         "/[wɛːk]/ /[wɜːk]/ /[wʊːɹk]/",
         "/wɜːk/ /wɜɹk/"},
        {"house", "//haʊs// //hʌʊs//", "/haʊs/"},
        {"world", "//wɜːld// //wɝld// //wɵːld// /[wɵːɯ̯d̥]/", "/wɜːld/ /wɝld/"},
        {"first", "//fɜːst// //fɝst// //fɪrst// //fʌrst//", "/fɜːst/ /fɝst/"},
        {"learn", "//lɑː(ɹ)n// //lɜːn// //lɝn//", "/lɜːn/ /lɝn/"},
        {"heart", "//hɑɹt// //hɑːt//", "/hɑːt/ /hɑɹt/"},
        {"star", "//stɑɹ// //stɑː(ɹ)//", "/stɑː(ɹ)/ /stɑɹ/"},
        {"door", "//do(ː)ɹ// //doə// //dɔɹ// //dɔː//", "/dɔː/ /dɔɹ/"},
        {"more", "//moə// //moʊ// //moʊɹ// //mɔɹ// //mɔː//", "/mɔː/ /mɔɹ/"},
        {"four", "//fo(ː)ɹ// //foə// //foː// //fɔɹ// //fɔː//", "/fɔː/ /fɔɹ/"},
        {"dog", "//dɑɡ// //dɒɡ// //dɔɡ//", "/dɒɡ/ /dɑɡ/"},
        {"stop", "//stɑp// //stɒp//", "/stɒp/ /stɑp/"},
        {"hour", "//ˈaʊə(ɹ)// //ˈaʊɚ//", "/ˈaʊə(ɹ)/ /ˈaʊɚ/"},
        {"father", "//ˈfaːðə// //ˈfeɪðəɹ// //ˈfæðəɹ// //ˈfɑðɚ// //ˈfɑːðə(ɹ)//",
         "/ˈfɑːðə(ɹ)/ /ˈfɑðɚ/"},
        {"mother", "//ˈmʌðə(ɹ)// //ˈmʌðɚ// /[ˈmɐðə(ɹ)]/", "/ˈmʌðə(ɹ)/ /ˈmʌðɚ/"},
        {"better",
         "//ˈbɛtə// //ˈbɛtəɹ// /[ˈbeɾə]/ /[ˈbeʔə]/ /[ˈbɛtʰə]/ /[ˈbɛtʰɚ~ˈbɛθ̠ɚ~ˈbɛt̪ɚ]/ /[ˈbɛɾɚ]/ "
         "/[ˈbɛʔɚ~ˈbɛʔəɾ]/",
         "/ˈbɛtə/ /ˈbɛtəɹ/"},
        {"nurse", "//nɜːs// //nɝs//", "/nɜːs/ /nɝs/"},
        {"bath",
         "//bæθ// //bɐːθ// //bɑːθ// /[baθ~bæθ]/ /[bæθ~bɛəθ~beəθ]/ /[bɑːt̪]/ /[bɑːt̪ʰ]/ /[bɑːθ]/",
         "/bɑːθ/ /bæθ/"},
        {"dance",
         "//dæns// //dɑːns// /[dans]/ /[deəns]/ /[däns]/ /[däːns]/ /[dæns]/ /[dæːns]/ /[dɐːns]/ "
         "/[dɑːns]/ /[dɛəns]/ /[ɖɑːns]/",
         "/dɑːns/ /dæns/"},
        // The source has no /təˈmɑːtəʊ/: the British vowel is what tells the two apart.
        {"tomato",
         "//təˈmeɪ.toʊ// //təˈmɑː.toʊ// //ʈoˈmæʈo// /[tʰə̥ˈmeɪɾoʊ]/ /[tʰə̥ˈmeɪɾə]/ "
         "/[tʰə̥ˈmɐːtʰɐʉ]/ /[tʰə̥ˈmɑːtʰəʊ]/",
         "/təˈmɑː.toʊ/ /təˈmeɪ.toʊ/"},
        {"thought", "//θɑt// //θɒt// //θɔt// //θɔːt//", "/θɔːt/ /θɑt/"},
        {"north", "//noɹθ// //noːθ// //nɔəθ// //nɔɹθ// //nɔːθ//", "/nɔːθ/ /nɔɹθ/"},
        // The only non-rhotic ones are phonetic.
        {"park", "//pɑɹk// /[paːk]/ /[pɐːk]/ /[pɑɹk]/ /[pɑːk]/ /[pɒək]/", "/pɑːk/ /pɑɹk/"},
        {"go", "//ɡoʊ// //ɡu// //ɡɐʉ// //ɡəʉ// //ɡəʊ//", "/ɡəʊ/ /ɡoʊ/"},
        {"know", "//noʊ// //nəʊ//", "/nəʊ/ /noʊ/"},
        {"horse", "//hɔɹs// //hɔːs//", "/hɔːs/ /hɔɹs/"},
        {"butter",
         "//ˈbʊtə// //ˈbʌtə// //ˈbʌtəɹ// //ˈbʌtɚ// //ˈbʌtɻ// /[ˈbɐtʰə]/ /[ˈbʌɾɚ]/ /[ˈbʌʔɚ]/",
         "/ˈbʌtə/ /ˈbʌtɚ/"},
        {"answer", "//ˈan.sə// //ˈæn.sɚ// //ˈɑːn.sə// /[ˈeən.sə]/ /[ˈeən.sɚ]/",
         "/ˈɑːn.sə/ /ˈæn.sɚ/"},
        {"half", "//haf// //häf// //hæf// //hɐːf// //hɑːf//", "/hɑːf/ /hæf/"},
        {"morning", "//ˈmɔɹnɪŋ// //ˈmɔːnɪŋ//", "/ˈmɔːnɪŋ/ /ˈmɔɹnɪŋ/"},
        {"herb", "//(h)ɝb// //hɜːb//", "/hɜːb/ /(h)ɝb/"},
        {"process", "//-əs// //ˈpɹoʊsɛs// //ˈpɹɑsɛs// //ˈpɹəʊsɛs//", "/ˈpɹəʊsɛs/ /ˈpɹɑsɛs/"},
        // An r before a vowel is in every accent: garage is not rhotic for it.
        {"garage", "//ɡəˈɹæ(d)ʒ// //ɡəˈɹɑd͡ʒ// //ˈɡæɹ.ɑː(d)ʒ// //ˈɡæɹ.ɪdʒ//",
         "/ˈɡæɹ.ɪdʒ/ /ɡəˈɹɑd͡ʒ/"},
    };
    for (const WordCase& c : cases) {
        // The source goes through StoredLine first, so the function sees what the dictionary text
        // holds: for "car" that is "[kɑɹ; kɑː]".
        EXPECT_EQ(PronunciationLine(StoredLine(U(c.source))), U(c.learner)) << c.word;
    }
}

// Unlike WordCase, the line is given here in its stored form already and is passed on as it is.
struct RuleCase {
    const char* name;
    const char* stored;
    const char* shown;
};

// Covers lists in which no British and American pair can be told apart. Of ˈsɪti, ˈsɪtɪ and ˈsɪdi
// the first two are shown and the third is dropped.
TEST(PronunciationLine, FallsBackToTheFirstTwoDistinct) {
    // An empty list gives an empty string and not a pair of slashes. In the ˈkæt case the two
    // bracketed items would make a pair like the one for "hot", but the phonemic ˈkæt keeps its
    // place and only the first of them joins it. In the haʊs case the last item is shown alone,
    // ahead of two that were listed before it.
    const std::vector<RuleCase> cases = {
        {"nothing", "", ""},
        {"an empty list", "[]", ""},
        {"one", "[ˈæpəl]", "/ˈæpəl/"},
        {"repeats are one", "[ˈæpəl; ˈæpəl]", "/ˈæpəl/"},
        {"no side told: the first two", "[ˈsɪti; ˈsɪtɪ; ˈsɪdi]", "/ˈsɪti/ /ˈsɪtɪ/"},
        {"only phonetic ones", "[[ˈbeɾə]; [ˈbeʔə]; [ˈbɛtʰə]]", "/ˈbeɾə/ /ˈbeʔə/"},
        {"standard symbols first", "[hʌʊs; ɡʏw; haʊs]", "/haʊs/"},
        {"a phonetic pair does not displace a phonemic one", "[ˈkæt; [ˈkɑt]; [ˈkɒt]]",
         "/ˈkæt/ /ˈkɑt/"},
        {"the ASCII notation of older files", "['wo:t@; 'w{t@r]", "/'wo:t@/ /'w{t@r/"},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(PronunciationLine(U(c.stored)), U(c.shown)) << c.name;
    }
}

// Four items go in and three come out: the second ˈwɔːtə is dropped and the first keeps its place,
// so the order of the source survives.
TEST(PronunciationLine, SplitsTheStoredLineAndKeepsWhichArePhonetic) {
    const std::vector<Transcription> items =
        SplitTranscriptionLine(U("[ˈwɔːtə; [ˈwɔɾɚ]; ˈwɔːtə; ˈwɑtəɹ]"));
    // Ends the test on another count, since the lines below read the items by index.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, U("ˈwɔːtə"));
    // The outer brackets belong to the line as a whole and must not make its first item phonetic.
    EXPECT_FALSE(items[0].phonetic);
    // The item's own brackets are gone from the text; the flag below is what remembers them.
    EXPECT_EQ(items[1].text, U("ˈwɔɾɚ"));
    EXPECT_TRUE(items[1].phonetic);
    EXPECT_EQ(items[2].text, U("ˈwɑtəɹ"));
}

}  // namespace
