// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "catalogue_check.h"

namespace {

// Chooses the interface language from the locale settings and installs the texts for it.
// SetUpTranslations gives a new wxTranslations a CheckedCatalogueLoader; AddCatalog then calls
// back into LoadCatalog, which reads a file whole, checks it and builds the catalogue from those
// same bytes, so the file cannot change between check and use. Tr looks texts up in the result, so
// SetUpTranslations has to run before it. The reason for a skipped file comes back through the
// loader's Problem().
const char kDomain[] = "orvik";

// An unset locale and forms such as "C.UTF-8" count as the plain one too.
bool IsPlainCLocale(const wxString& locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.StartsWith("C.");
}

// "en_GB.UTF-8@euro" -> "en".
wxString LanguageCode(const wxString& locale) {
    return locale.BeforeFirst('_').BeforeFirst('.').BeforeFirst('@').Lower();
}

// Unset and empty variables look the same to the caller, so ChooseUiLanguage passes over both.
wxString Env(const char* name) {
    wxString value;
    return wxGetEnv(name, &value) ? value : wxString();
}

// Lets a unique_ptr close the file on every way out of ReadCatalogue.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads a catalogue whole, one byte past the size limit at most; false when it cannot be read.
bool ReadCatalogue(const wxString& path, std::string& bytes) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.fn_str(), "rb"));
    if (!file) return false;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
        // Stops after the chunk that crosses the limit; what has been read is then enough for
        // CatalogueProblem to answer "too large", and a huge file does not fill the memory.
        if (bytes.size() > kMaxCatalogueBytes) break;
    }
    // fread gives 0 both at the end of the file and on an error; only ferror tells them apart.
    return !std::ferror(file.get());
}

// Finds catalogues only in the program's own locale directory, and hands the toolkit only those
// that pass the check.
class CheckedCatalogueLoader : public wxTranslationsLoader {
  public:
    explicit CheckedCatalogueLoader(const wxString& dir) : m_dir(dir) {}

    // Returns the first candidate that passes both the check and the toolkit's own reader. A file
    // that does not exist leaves m_problem alone, so Problem() stays empty when there was simply
    // no catalogue; with two bad files the later one's reason remains.
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override {
        for (const wxString& path : Candidates(domain, lang)) {
            if (!wxFileName::FileExists(path)) continue;
            std::string bytes;
            std::string problem = ReadCatalogue(path, bytes) ? "" : "cannot be read";
            if (problem.empty()) problem = CatalogueProblem(bytes.data(), bytes.size());
            if (!problem.empty()) {
                m_problem = path + ": " + wxString::FromUTF8(problem);
                continue;
            }
            // The toolkit's buffer frees with free().
            char* owned = static_cast<char*>(std::malloc(bytes.size() + 1));
            if (!owned) return nullptr;
            std::memcpy(owned, bytes.data(), bytes.size());
            // The closing NUL lies outside the length given to CreateOwned.
            owned[bytes.size()] = '\0';
            wxMsgCatalog* catalog = wxMsgCatalog::CreateFromData(
                wxScopedCharBuffer::CreateOwned(owned, bytes.size()), domain);
            if (catalog) return catalog;
            m_problem = path + ": not a catalogue the toolkit can read";
        }
        return nullptr;
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override {
        wxArrayString languages;
        wxString name;
        wxDir dir(m_dir);
        if (!dir.IsOpened()) return languages;
        for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more;
             more = dir.GetNext(&name)) {
            for (const wxString& path : Candidates(domain, name))
                if (wxFileName::FileExists(path)) {
                    languages.push_back(name);
                    // One hit is enough; a language with files in both layouts would otherwise be
                    // listed twice.
                    break;
                }
        }
        return languages;
    }

    // What was wrong with the last catalogue skipped; empty when none was.
    const wxString& Problem() const { return m_problem; }

  private:
    // For "en" and "orvik" these are en/LC_MESSAGES/orvik.mo and then en/orvik.mo under m_dir; the
    // order decides which one wins.
    std::vector<wxString> Candidates(const wxString& domain, const wxString& lang) const {
        return {m_dir + "/" + lang + "/LC_MESSAGES/" + domain + ".mo",
                m_dir + "/" + lang + "/" + domain + ".mo"};
    }

    wxString m_dir;
    wxString m_problem;
};

}  // namespace

// With LANG "bg_BG.UTF-8" and LANGUAGE "en_GB:bg" the first choice "en_GB" replaces the locale and
// gives English. With LANG "C" the same LANGUAGE is never looked at and the answer is Bulgarian.
UiLanguage ChooseUiLanguage(const wxString& language, const wxString& lcAll,
                            const wxString& lcMessages, const wxString& lang) {
    wxString locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (IsPlainCLocale(locale)) return UiLanguage::kBulgarian;
    // An empty LANGUAGE, or one that starts with a colon, gives an empty first choice and leaves
    // the locale as it was.
    const wxString first = language.BeforeFirst(':');
    if (!first.empty()) locale = first;
    return LanguageCode(locale) == "en" ? UiLanguage::kEnglish : UiLanguage::kBulgarian;
}

UiLanguage UiLanguageFromEnvironment() {
    return ChooseUiLanguage(Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"));
}

wxString LocaleDirectory(const wxString& programDataDir) {
    const wxString beside = programDataDir + "/locale";
    if (wxFileName::DirExists(beside)) return beside;
    wxFileName installed = wxFileName::DirName(programDataDir + "/../locale");
    // Resolves the "..": /usr/share/orvik/../locale becomes /usr/share/locale. Whether that
    // directory exists is not checked.
    installed.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return installed.GetPath();
}

bool SetUpTranslations(UiLanguage language, const wxString& localeDir, wxString* problem) {
    auto* translations = new wxTranslations;
    // Set takes ownership and deletes the translations installed before.
    wxTranslations::Set(translations);
    // Without a catalogue Tr hands back its argument, which is already Bulgarian.
    if (language == UiLanguage::kBulgarian) return true;
    auto* loader = new CheckedCatalogueLoader(localeDir);
    translations->SetLoader(loader);  // owned by the translations from here on
    translations->SetLanguage("en");
    // The second argument is the language of the source texts. Its default is US English, and the
    // toolkit would then take "en" as needing no catalogue.
    const bool loaded = translations->AddCatalog(kDomain, wxLANGUAGE_BULGARIAN);
    // The loader is still alive here, as the installed translations own it.
    if (!loaded && problem) *problem = loader->Problem();
    return loaded;
}

wxString Tr(const char* text) {
    return wxGetTranslation(wxString::FromUTF8(text), kDomain);
}
