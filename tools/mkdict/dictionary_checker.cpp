#include "dictionary_checker.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

#include "cp1251_encoder.h"
#include "dictionary/dictionary.h"
#include "dictionary/letters.h"
#include "whole_file.h"

namespace {

std::uint32_t ReadLittleEndian32(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Counts a problem; its message is made only while the list has room.
template <typename Make>
void Keep(std::vector<CheckProblem>& problems, std::uint64_t& count, Make make) {
    ++count;
    if (problems.size() < kMaxProblemsKept) problems.push_back(make());
}

CheckProblem NotAfter(std::uint64_t slot, std::uint64_t offset, std::uint64_t previous) {
    return {static_cast<std::int64_t>(slot),
            wxString::Format("offset %llu does not come after offset %llu of slot %llu",
                             (unsigned long long)offset, (unsigned long long)previous,
                             (unsigned long long)(slot - 1))};
}

}  // namespace

wxString HeadwordAt(const std::string& text, std::uint64_t offset) {
    size_t i = offset;
    const size_t skipTo = std::min<std::uint64_t>(text.size(), offset + kMaxHeadwordBytes);
    while (i < skipTo && (text[i] == '\r' || text[i] == '\n')) ++i;
    wxString h;
    const size_t stop = std::min<std::uint64_t>(text.size(), i + kMaxHeadwordBytes);
    while (i < stop && text[i] != '\r' && text[i] != '\n')
        h += Cp1251Encoder::Decode(static_cast<unsigned char>(text[i++]));
    return h;
}

std::vector<CheckProblem> DictionaryChecker::Check(const std::string& index,
                                                   const std::string& text) {
    // A wholly broken index has a problem at every slot: past kMaxProblemsKept they are only
    // counted, so the list stays small whatever the file.
    problemCount = 0;
    std::vector<CheckProblem> problems;
    const std::uint64_t count = index.size() / 4;
    const std::uint64_t textSize = text.size();
    entryCount = count > 0 ? count - 1 : 0;

    if (count == 0) {
        Keep(problems, problemCount, [&] {
            return CheckProblem{0, "the index holds no offset at all, not even the final one"};
        });
    }
    std::uint64_t previous = 0;
    wxString previousHeadword;
    bool previousReadable = false;
    for (std::uint64_t slot = 0; slot < count; ++slot) {
        const std::uint64_t offset = ReadLittleEndian32(index, slot * 4);
        const bool final = slot + 1 == count;
        if (final) {
            if (slot > 0 && offset <= previous) {
                Keep(problems, problemCount, [&] { return NotAfter(slot, offset, previous); });
            }
            if (offset != textSize) {
                Keep(problems, problemCount, [&] {
                    return CheckProblem{
                        static_cast<std::int64_t>(slot),
                        wxString::Format("the final offset is %llu, but the text file has %llu "
                                         "bytes",
                                         (unsigned long long)offset, (unsigned long long)textSize)};
                });
            }
            break;
        }
        bool readable = offset < textSize;
        if (offset > textSize) {
            Keep(problems, problemCount, [&] {
                return CheckProblem{
                    static_cast<std::int64_t>(slot),
                    wxString::Format("offset %llu lies past the end of the text "
                                     "file (%llu bytes)",
                                     (unsigned long long)offset, (unsigned long long)textSize)};
            });
        } else if (slot == 0 && offset != 0) {
            Keep(problems, problemCount, [&] {
                return CheckProblem{0, wxString::Format("the first entry starts at offset %llu; "
                                                        "the bytes before it belong to no entry",
                                                        (unsigned long long)offset)};
            });
        }
        if (slot > 0 && offset <= previous) {
            Keep(problems, problemCount, [&] { return NotAfter(slot, offset, previous); });
            readable = false;
        }
        wxString headword;
        if (readable) {
            headword = HeadwordAt(text, offset);
            if (TrimToLetters(headword).empty()) {
                Keep(problems, problemCount, [&] {
                    return CheckProblem{static_cast<std::int64_t>(slot),
                                        headword.empty() ? wxString("the entry has no headword")
                                                         : "the headword \"" + headword +
                                                               "\" has no letter to look it up by"};
                });
            }
            if (previousReadable && CompareHeadwords(previousHeadword, headword) > 0) {
                Keep(problems, problemCount, [&] {
                    return CheckProblem{
                        static_cast<std::int64_t>(slot),
                        "the headword \"" + headword + "\" sorts before \"" + previousHeadword +
                            "\" of slot " +
                            wxString::Format("%llu", (unsigned long long)(slot - 1))};
                });
            }
        }
        previous = offset;
        previousHeadword = headword;
        previousReadable = readable;
    }
    if (index.size() % 4 != 0) {
        Keep(problems, problemCount, [&] {
            return CheckProblem{static_cast<std::int64_t>(count),
                                wxString::Format("the index ends with a partial group of %zu bytes",
                                                 index.size() % 4)};
        });
    }
    return problems;
}

bool DictionaryChecker::CheckFiles(const wxString& indexPath, std::vector<CheckProblem>& problems,
                                   wxString& error) {
    std::string index, text;
    if (!ReadWholeFile(indexPath, index, error) ||
        !ReadWholeFile(TextPathForIndex(indexPath), text, error))
        return false;
    problems = Check(index, text);
    return true;
}
