#include "translation.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/utils.h>

namespace {

const char kDomain[] = "orvik";

bool IsPlainCLocale(const wxString& locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.StartsWith("C.");
}

// "en_GB.UTF-8@euro" -> "en".
wxString LanguageCode(const wxString& locale) {
    return locale.BeforeFirst('_').BeforeFirst('.').BeforeFirst('@').Lower();
}

wxString Env(const char* name) {
    wxString value;
    return wxGetEnv(name, &value) ? value : wxString();
}

}  // namespace

UiLanguage ChooseUiLanguage(const wxString& language, const wxString& lcAll,
                            const wxString& lcMessages, const wxString& lang) {
    wxString locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (IsPlainCLocale(locale)) return UiLanguage::kBulgarian;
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
    installed.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return installed.GetPath();
}

bool SetUpTranslations(UiLanguage language, const wxString& localeDir) {
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    if (language == UiLanguage::kBulgarian) return true;
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(localeDir);
    translations->SetLanguage("en");
    return translations->AddCatalog(kDomain, wxLANGUAGE_BULGARIAN);
}

wxString Tr(const char* text) {
    return wxGetTranslation(wxString::FromUTF8(text), kDomain);
}
