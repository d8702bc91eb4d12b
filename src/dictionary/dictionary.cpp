// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "buffered_file.h"
#include "bulgarian_words.h"
#include "entry_parser.h"
#include "file_pair.h"
#include "pair_identity.h"
#include "reverse_index.h"
#include "text_encoding.h"
#include "word_forms.h"
#include "word_index.h"

namespace {

constexpr int kMaxPrefixMatches = 10;

inline bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

struct Dictionary::Files {
    void Decode(const char* bytes, size_t n, std::wstring& out) const {
        AppendDecodedText(encoding, bytes, n, out);
    }

    // Learnt from the text file's first bytes when it is opened.
    TextEncoding encoding = TextEncoding::Windows1251;
    std::uint64_t textStart = 0;
    // Declared in the order they are created; destroyed in reverse.
    BufferedFile index{4096};
    BufferedFile text{8192};
    std::wstring line;  // decoding buffer for headwords, reused between probes
    std::string bytes;  // a UTF-8 headword's bytes, decoded once whole
};

wxString TextPathForIndex(const wxString& indexPath) {
    return PathBesideIndex(indexPath, ".txt");
}

Dictionary::Dictionary() = default;

Dictionary::Dictionary(Dictionary&& other) noexcept {
    *this = std::move(other);
}

// The one moved from is left as a dictionary that is not open.
Dictionary& Dictionary::operator=(Dictionary&& other) noexcept {
    if (this == &other) return *this;
    m_files = std::move(other.m_files);
    m_words = std::move(other.m_words);
    m_forms = std::move(other.m_forms);
    m_reverse = std::move(other.m_reverse);
    m_formsPath = std::move(other.m_formsPath);
    m_indexPath = std::move(other.m_indexPath);
    m_textPath = std::move(other.m_textPath);
    m_wordsPath = std::move(other.m_wordsPath);
    m_companionsChecked = std::exchange(other.m_companionsChecked, true);
    m_companionProblems = std::move(other.m_companionProblems);
    m_isOpen = std::exchange(other.m_isOpen, false);
    m_currentHeadword = std::move(other.m_currentHeadword);
    m_currentSlot = std::exchange(other.m_currentSlot, 0);
    m_count = std::exchange(other.m_count, 0);
    m_identity = std::exchange(other.m_identity, PairIdentity());
    m_maxHeadwordLetters = std::exchange(other.m_maxHeadwordLetters, kLettersUnknown);
    other.m_formsPath.clear();
    other.m_companionProblems.clear();
    other.m_currentHeadword.clear();
    return *this;
}

Dictionary::Dictionary(const wxString& indexPath) {
    const wxString textPath = TextPathToOpen(indexPath);
    if (!wxFileExists(indexPath) || !wxFileExists(textPath)) return;
    auto opened = std::make_unique<Files>();
    if (!opened->text.Open(textPath) || !opened->index.Open(indexPath)) return;
    char start[kUtf8MarkerBytes];
    const size_t got = opened->text.ReadAt(0, start, sizeof start);
    opened->encoding = EncodingOfText(start, got);
    opened->textStart = TextStart(opened->encoding);
    m_files = std::move(opened);
    m_isOpen = true;
    m_count = static_cast<std::uint32_t>(m_files->index.Size() / 4);

    // Without its companions the dictionary still answers exact lookups. They are used only
    // with the very pair they were made from, which costs one read through both files: that
    // is left until a lookup needs one, so that a word found as written never pays for it.
    m_indexPath = indexPath;
    m_textPath = textPath;
    m_wordsPath = WordIndex::PathFor(indexPath);
    m_formsPath = WordForms::PathFor(indexPath);
    m_companionsChecked = false;
}

void Dictionary::CheckCompanions() {
    if (m_companionsChecked || !m_isOpen) return;
    m_companionsChecked = true;
    const wxString reversePath = ReverseIndex::PathFor(m_indexPath);
    const bool haveWords = wxFileExists(m_wordsPath), haveForms = wxFileExists(m_formsPath),
               haveReverse = wxFileExists(reversePath);
    bool identified = (haveWords || haveForms || haveReverse) &&
                      IdentityOfFiles(m_indexPath, m_textPath, m_identity);
    wxString problem;
    auto index = std::make_unique<WordIndex>();
    if (haveWords && !identified)
        problem = "cannot read the dictionary through to check " + m_wordsPath;
    if (identified && index->Open(m_wordsPath, m_count > 0 ? m_count - 1 : 0, m_identity, problem))
        m_words = std::move(index);
    else
        m_companionProblems.Add("Similar words near the typed word only: " +
                                (problem.empty() ? "cannot read " + m_wordsPath : problem) + ".");
    auto reverse = std::make_unique<ReverseIndex>();
    wxString reverseProblem;
    // A dictionary without one (made by an older converter) simply looks up English only; one
    // that is there but cannot be used is worth a word.
    if (identified && reverse->Open(reversePath, m_count, m_identity, reverseProblem))
        m_reverse = std::move(reverse);
    else if (haveReverse)
        m_companionProblems.Add(
            "Bulgarian words are not looked up: " +
            (reverseProblem.empty() ? "cannot read " + reversePath : reverseProblem) + ".");
    if (!haveForms || !identified) {
        m_companionProblems.Add("Words are looked up only as written: cannot read " + m_formsPath +
                                ".");
        m_formsPath.clear();
    }
}

WordIndex* Dictionary::Words() {
    CheckCompanions();
    return m_words.get();
}

ReverseIndex* Dictionary::Reverse() {
    CheckCompanions();
    return m_reverse.get();
}

const wxArrayString& Dictionary::CompanionProblems() {
    CheckCompanions();
    return m_companionProblems;
}

const WordForms* Dictionary::Forms() {
    CheckCompanions();
    if (!m_formsPath.empty()) {
        wxString problem;
        auto wordForms = std::make_unique<WordForms>();
        if (wordForms->Load(m_formsPath, m_identity, problem)) {
            m_forms = std::move(wordForms);
        } else {
            m_companionProblems.Add("Words are looked up only as written: " + problem + ".");
            wxLogWarning("%s", m_companionProblems.Last());
        }
        m_formsPath.clear();
    }
    return m_forms.get();
}

Dictionary::~Dictionary() = default;

const wxString& Dictionary::ReadHeadword(std::int32_t slot) {
    m_currentSlot = slot;
    m_currentHeadword.clear();
    if (!m_isOpen || slot < 0 || static_cast<std::uint32_t>(slot) >= m_count)
        return m_currentHeadword;

    unsigned char raw[4];
    if (m_files->index.ReadAt(static_cast<std::uint64_t>(slot) * 4, reinterpret_cast<char*>(raw),
                              4) != 4)
        return m_currentHeadword;
    // The first entry starts at offset 0, which in a UTF-8 file holds the encoding's marker.
    std::uint64_t pos = std::max<std::uint64_t>(LittleEndian32(raw), m_files->textStart);

    BufferedFile& text = m_files->text;
    size_t avail = 0;
    // Both scans stop after kMaxHeadwordBytes, whatever the file holds.
    std::uint64_t skipped = 0;
    for (;;) {  // skip the line ends before the headword
        const char* p = text.Peek(pos, avail);
        if (avail == 0 || skipped >= kMaxHeadwordBytes) return m_currentHeadword;
        size_t i = 0;
        while (i < avail && IsLineEnd(p[i])) ++i;
        pos += i;
        skipped += i;
        if (i < avail) break;
    }
    std::wstring& line = m_files->line;
    line.clear();
    if (m_files->encoding == TextEncoding::Utf8) {
        // A character may straddle two buffers: the bytes are gathered, then decoded.
        std::string& bytes = m_files->bytes;
        bytes.clear();
        for (;;) {
            const char* p = text.Peek(pos, avail);
            if (avail == 0) break;
            const size_t room = kMaxHeadwordBytes - bytes.size();
            size_t i = 0;
            while (i < avail && i < room && !IsLineEnd(p[i])) ++i;
            bytes.append(p, i);
            pos += i;
            if (i < avail || bytes.size() >= kMaxHeadwordBytes) break;
        }
        m_files->Decode(bytes.data(), bytes.size(), line);
        m_currentHeadword.assign(line.data(), line.size());
        return m_currentHeadword;
    }
    for (;;) {
        const char* p = text.Peek(pos, avail);
        if (avail == 0) break;
        const size_t room = kMaxHeadwordBytes - line.size();
        size_t i = 0;
        while (i < avail && i < room && !IsLineEnd(p[i])) ++i;
        m_files->Decode(p, i, line);
        pos += i;
        if (i < avail || line.size() >= kMaxHeadwordBytes) break;
    }
    m_currentHeadword.assign(line.data(), line.size());
    return m_currentHeadword;
}

bool Dictionary::Find(const wxString& word) {
    if (!m_isOpen) return false;
    // Each lookup reads the files afresh.
    m_files->index.Invalidate();
    m_files->text.Invalidate();

    std::uint32_t lo = 0, hi = m_count, mid = m_count / 2;
    while (hi - lo > 1) {
        int r = CompareHeadwords(word, ReadHeadword(static_cast<std::int32_t>(mid)));
        // The final slot is the end of the text, not an entry: it stands after every word. Its
        // empty headword would otherwise send the search past the only entry of a one-entry
        // dictionary.
        if (mid == m_count - 1) r = -1;
        if (r < 0)
            hi = mid;
        else if (r == 0)
            return true;
        else
            lo = mid;
        mid = lo + (hi - lo) / 2;
    }
    // Only slots before the final one hold entries; the final slot's empty headword would
    // match a word without letters.
    const int atLo = CompareHeadwords(word, ReadHeadword(static_cast<std::int32_t>(lo)));
    if (atLo == 0 && std::uint64_t{lo} + 1 < m_count) return true;
    const int atHi = CompareHeadwords(ReadHeadword(static_cast<std::int32_t>(hi)), word);
    if (atHi == 0 && std::uint64_t{hi} + 1 < m_count) return true;
    if (atLo < 0) {
        // A word before the first headword belongs at slot 0, not 1: otherwise the prefix scan
        // would never offer the first headword.
        ReadHeadword(static_cast<std::int32_t>(lo));
    } else if (hi == m_count - 1) {
        // Stopped by the final slot: the word sorts after every headword.
        ReadHeadword(static_cast<std::int32_t>(m_count));
    }
    return false;
}

wxString Dictionary::ReadEntryText() {
    if (!m_isOpen || m_currentSlot < 0) return wxString();
    unsigned char raw[8];
    if (m_files->index.ReadAt(static_cast<std::uint64_t>(m_currentSlot) * 4,
                              reinterpret_cast<char*>(raw), 8) != 8)
        return wxString();
    const std::uint64_t start = std::max<std::uint64_t>(LittleEndian32(raw), m_files->textStart);
    // A broken index may point past the end of the text: read no more than the file holds.
    std::uint64_t end = std::min<std::uint64_t>(LittleEndian32(raw + 4), m_files->text.Size());
    if (end <= start) return wxString();
    end = std::min<std::uint64_t>(end, start + kMaxEntryBytes);

    std::string bytes(static_cast<size_t>(end - start), '\0');
    size_t got = m_files->text.ReadAt(start, bytes.data(), bytes.size());
    // An entry cut at kMaxEntryBytes ends on a whole character.
    if (got == kMaxEntryBytes) got = WholeCharacters(m_files->encoding, bytes.data(), got);
    std::wstring decoded;
    m_files->Decode(bytes.data(), got, decoded);
    return wxString(decoded.data(), decoded.size());
}

wxArrayString Dictionary::PrefixMatches(const wxString& word) {
    wxArrayString result;
    if (!m_isOpen) return result;
    Find(word);
    for (int n = 0; n < kMaxPrefixMatches; ++n) {
        if (MatchPrefix(m_currentHeadword, word) == -1) break;
        result.Add(m_currentHeadword);
        const std::uint32_t next = static_cast<std::uint32_t>(m_currentSlot) + 1;
        if (next > m_count) {
            ReadHeadword(static_cast<std::int32_t>(m_count));
            break;
        }
        ReadHeadword(static_cast<std::int32_t>(next));
    }
    return result;
}

Dictionary OpenDictionaryFile(const wxString& indexPath, CompanionCheck check) {
    Dictionary dictionary(indexPath);
    if (dictionary.IsOpen()) {
        if (check == CompanionCheck::AtOpen)
            for (const wxString& problem : dictionary.CompanionProblems())
                wxLogWarning("%s", problem);
        return dictionary;
    }
    // The user must be able to see which file is missing or unreadable.
    const wxString textPath = TextPathForIndex(indexPath);
    const wxString culprit =
        wxFileExists(indexPath) && !wxFileExists(textPath) ? textPath : indexPath;
    wxLogError("Internal Error: Unable to open dictionary file %s", culprit);
    return dictionary;
}

Dictionary OpenDictionary(const wxString& appDir) {
    const wxString sep = wxFileName::GetPathSeparator();
    return OpenDictionaryFile(appDir + sep + "dictionaries" + sep + "en_bg.index");
}

// A text without letters is the start of every headword and near every short one: it gets
// no suggestions and no similar words rather than the first headwords of the dictionary.
wxArrayString Dictionary::GetPrefixMatches(const wxString& text) {
    const wxString word = TrimToLetters(text);
    return word.empty() ? wxArrayString() : PrefixMatches(word);
}

wxArrayString Dictionary::GetSimilarWords(const wxString& text) {
    const wxString word = TrimToLetters(text);
    return word.empty() ? wxArrayString() : SimilarWords(word);
}

std::size_t Dictionary::MaxHeadwordLetters() {
    if (m_maxHeadwordLetters != kLettersUnknown) return m_maxHeadwordLetters;
    std::size_t most = 0;
    if (m_isOpen) {
        m_files->index.Invalidate();
        m_files->text.Invalidate();
        // In slot order both files are read front to back, a buffer at a time.
        for (std::uint32_t slot = 0; slot + 1 < m_count; ++slot) {
            const wxString& headword = ReadHeadword(static_cast<std::int32_t>(slot));
            std::size_t letters = 0;
            for (wxUniChar c : headword) letters += IsLetter(c);
            most = std::max(most, letters);
        }
    }
    m_maxHeadwordLetters = most;
    return most;
}

bool Dictionary::LookupBulgarian(const wxString& text, BulgarianAnswer& answer, std::size_t limit) {
    answer = BulgarianAnswer();
    if (!m_isOpen || !Reverse()) return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string key = BulgarianKey(std::string(utf8.data(), utf8.length()));
    if (key.empty()) return false;
    std::string found;
    const std::vector<ReverseHit> hits = m_reverse->FindWithForms(key, limit, found);
    answer.key = wxString::FromUTF8(found.data(), found.size());
    for (const ReverseHit& hit : hits) {
        BulgarianAnswer::Hit shown;
        shown.headword = ReadHeadword(hit.slot);
        EntryRecord entry;
        EntryParser(entry).ParseEntry(ReadEntryText());
        if (hit.sense < entry.senseTexts.size()) shown.sense = entry.senseTexts[hit.sense];
        answer.hits.push_back(shown);
    }
    return !answer.hits.empty();
}

wxArrayString Dictionary::SimilarBulgarianWords(const wxString& text) {
    wxArrayString words;
    if (!m_isOpen || !Reverse()) return words;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string key = BulgarianKey(std::string(utf8.data(), utf8.length()));
    for (const std::string& near : m_reverse->Similar(key, 10))
        words.Add(wxString::FromUTF8(near.data(), near.size()));
    return words;
}
