// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary_info.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>

#include "file_pair.h"
#include "utf8_text.h"

// Turns the key=value description of a dictionary into a DictionaryInfo and back.
// ReadDictionaryInfo loads the raw bytes and hands them to ParseDictionaryInfo, which fills in
// defaults first and lets usable lines overwrite them, so a failed read needs no error path.
// FormatDictionaryInfo writes through the same CleanValue and the same length limits as the
// parser.
const char kDefaultDictionaryLanguages[] = "en-bg";

namespace {

bool IsLanguageCode(const wxString& code) {
    if (code.length() < 2 || code.length() > 3) return false;
    for (wxUniChar c : code) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

// One line of a value: controls become spaces, the ends are trimmed, the length is bounded.
wxString CleanValue(const wxString& value, std::size_t maxChars) {
    wxString out;
    out.reserve(std::min(value.length(), maxChars));
    for (wxUniChar c : value) {
        // The limit counts characters before trimming, so leading spaces use up part of it.
        if (out.length() >= maxChars) break;
        out += (c < 0x20 || c == 0x7F) ? wxUniChar(' ') : c;
    }
    return out.Trim(true).Trim(false);
}

}  // namespace

wxString InfoPathForIndex(const wxString& indexPath) {
    return PathBesideIndex(indexPath, ".info");
}

bool IsLanguagePair(const wxString& languages) {
    // Splitting at the first dash is enough: "en-bg-x" leaves "bg-x", which is too long for a
    // code.
    const int dash = languages.Find('-');
    return dash != wxNOT_FOUND && IsLanguageCode(languages.Left(dash)) &&
           IsLanguageCode(languages.Mid(dash + 1));
}

DictionaryInfo ParseDictionaryInfo(const std::string& bytes, const wxString& indexPath) {
    DictionaryInfo info;
    info.name = wxFileName(indexPath).GetName();
    info.languages = kDefaultDictionaryLanguages;
    if (bytes.size() > kMaxInfoFileBytes) return info;

    // A byte order mark from an editor is not part of the first key.
    std::size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const wxString line = DecodeUtf8(bytes.data() + at, end - at);
        // Advanced before the checks below, because their continue would otherwise repeat this
        // line forever.
        at = end + 1;
        // The first '=' ends the key, so a value may itself contain '='.
        const int equals = line.Find('=');
        if (line.StartsWith("#") || equals == wxNOT_FOUND) continue;
        const wxString key = wxString(line.Left(equals)).Trim(true).Trim(false);
        const wxString value = line.Mid(equals + 1);
        if (key == "name") {
            const wxString name = CleanValue(value, kMaxInfoNameChars);
            // An empty name keeps the one already set; when a key is repeated, the last usable
            // value wins.
            if (!name.empty()) info.name = name;
        } else if (key == "languages") {
            // Lowered before the check, so "EN-BG" is accepted as "en-bg".
            const wxString languages = CleanValue(value, 16).Lower();
            if (IsLanguagePair(languages)) info.languages = languages;
        } else if (key == "licence") {
            info.licence = CleanValue(value, kMaxInfoLicenceChars);
        }
    }
    return info;
}

DictionaryInfo ReadDictionaryInfo(const wxString& indexPath) {
    std::string bytes;
    std::ifstream in(std::string(InfoPathForIndex(indexPath).fn_str()), std::ios::binary);
    if (in) {
        // One byte more than allowed tells an over-long file from one of the largest size.
        bytes.resize(kMaxInfoFileBytes + 1);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file shorter than the buffer sets the stream's fail state, so the byte count, not the
        // state, tells what was read.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    return ParseDictionaryInfo(bytes, indexPath);
}

std::string FormatDictionaryInfo(const DictionaryInfo& info) {
    const auto line = [](const char* key, const wxString& value, std::size_t maxChars) {
        return std::string(key) + "=" + std::string(CleanValue(value, maxChars).utf8_str()) + "\n";
    };
    return line("name", info.name, kMaxInfoNameChars) + line("languages", info.languages, 16) +
           line("licence", info.licence, kMaxInfoLicenceChars);
}
