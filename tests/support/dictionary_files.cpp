// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary_files.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/strconv.h>
#include <wx/textfile.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "dictionary.h"
#include "letters.h"
#include "text_encoding.h"
#include "word_forms.h"
#include "word_index.h"
#include "word_index_writer.h"

// Makes dictionary files for tests from entries given directly or read by ReadSourceText.
// WriteDictionary encodes the text first, because that step also yields the offsets which
// EncodeIndex turns into the index. WriteCompanions has to come after it, since it reads both
// files back to derive the word index and the forms header. The encoding is looked up in the
// environment on every call, and a value other than exactly utf-8 means windows-1251. Files that
// cannot be opened and text that cannot be encoded end in std::runtime_error.
TextEncoding TestDictionaryEncoding() {
    const char* chosen = std::getenv("ORVIK_TEST_DICTIONARY_TEXT");
    return chosen != nullptr && std::string(chosen) == "utf-8" ? TextEncoding::Utf8
                                                               : TextEncoding::Windows1251;
}

// offsets gets one number more than there are entries, the last being the size of the whole text,
// so an entry ends where the next number points. In windows-1251 with two-byte line ends, the
// entries {a, b} and {c} give 0, 6 and 9. In UTF-8 the offsets after the first also count the
// marker.
std::string EncodeEntries(const std::vector<EntryLines>& entries,
                          std::vector<std::uint32_t>& offsets, const std::string& lineEnd) {
    const bool utf8 = TestDictionaryEncoding() == TextEncoding::Utf8;
    wxCSConv cp1251("windows-1251");
    std::string bytes = utf8 ? std::string(kUtf8Marker, kUtf8MarkerBytes) : std::string();
    offsets.clear();
    for (const EntryLines& entry : entries) {
        // The first entry starts at 0 in either encoding: the reader steps over the marker.
        offsets.push_back(offsets.empty() ? 0u : static_cast<std::uint32_t>(bytes.size()));
        for (const wxString& line : entry) {
            if (utf8) {
                bytes += line.utf8_string();
            } else {
                const wxCharBuffer encoded = line.mb_str(cp1251);
                // An empty line rightly encodes to no bytes; only a line with text that yields
                // none has failed.
                if (!line.empty() && encoded.length() == 0)
                    throw std::runtime_error("not encodable in windows-1251: " +
                                             line.utf8_string());
                bytes.append(encoded.data(), encoded.length());
            }
            bytes += lineEnd;
        }
    }
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

// Writes four bytes per offset, lowest first, whatever the byte order of the machine: 300 is 0x12C
// and becomes 2C 01 00 00.
std::string EncodeIndex(const std::vector<std::uint32_t>& offsets) {
    std::string bytes;
    for (std::uint32_t o : offsets) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((o >> shift) & 0xFF);
    }
    return bytes;
}

void WriteBytes(const wxString& path, const std::string& bytes) {
    // Binary mode keeps line ends as they are; a translated line end would shift the text away
    // from its offsets.
    wxFFile file(path, "wb");
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size())
        throw std::runtime_error("cannot write " + path.utf8_string());
}

wxString WriteDictionary(const wxString& dir, const std::vector<EntryLines>& entries,
                         const std::string& lineEnd) {
    std::vector<std::uint32_t> offsets;
    const std::string text = EncodeEntries(entries, offsets, lineEnd);
    const wxString indexPath = dir + "/en_bg.index";
    WriteBytes(dir + "/en_bg.txt", text);
    WriteBytes(indexPath, EncodeIndex(offsets));
    return indexPath;
}

void WriteCompanions(const wxString& indexPath, const std::string& formLines) {
    auto read = [](const wxString& path) {
        wxFFile file(path, "rb");
        std::string bytes(static_cast<size_t>(file.Length()), '\0');
        if (!file.IsOpened() || file.Read(bytes.data(), bytes.size()) != bytes.size())
            throw std::runtime_error("cannot read " + path.utf8_string());
        return bytes;
    };
    const std::string index = read(indexPath), text = read(TextPathForIndex(indexPath));
    WriteBytes(WordIndex::PathFor(indexPath), BuildWordIndex(index, text));
    // The header holds an identity computed from the bytes of this index and text, so after
    // rewriting either file the companions have to be written again.
    WriteBytes(WordForms::PathFor(indexPath),
               FormsFileHeader(IdentityOfPair(index, text)) + formLines);
}

std::vector<EntryLines> ReadSourceText(const wxString& path) {
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8)) throw std::runtime_error("cannot read " + path.utf8_string());
    std::vector<EntryLines> entries;
    EntryLines current;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        const wxString& line = file[i];
        if (line.empty()) {
            // Several blank lines in a row, or blank lines at the start, make no empty entries. A
            // line holding only spaces is not blank and joins the entry.
            if (!current.empty()) entries.push_back(current);
            current.clear();
        } else {
            current.push_back(line);
        }
    }
    // The last entry needs no blank line after it.
    if (!current.empty()) entries.push_back(current);
    return entries;
}

wxString FixturePath(const wxString& name) {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    // Without the variable the path is relative, so the test must then run from the top of the
    // source tree.
    const wxString root = source ? wxString::FromUTF8(source) : wxString(".");
    return root + "/tests/dictionary/fixtures/" + name + ".txt";
}

// Every entry must have at least one line, because front() is taken unchecked; ReadSourceText
// returns no entry without lines.
void SortEntries(std::vector<EntryLines>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const EntryLines& a, const EntryLines& b) {
        return CompareHeadwords(a.front(), b.front()) < 0;
    });
}
