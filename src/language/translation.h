// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language and the texts in it.
//
// The texts are written in Bulgarian in the sources, as the program has always spoken; other
// languages come from gettext catalogues ("orvik.mo") that msgfmt builds from po/.
#pragma once

#include <wx/string.h>

enum class UiLanguage { kBulgarian, kEnglish };

// The language for the locale settings as the C library weighs them: the first set of LC_ALL,
// LC_MESSAGES and LANG, with LANGUAGE's first choice ahead of it unless the locale is the plain
// C one (gettext ignores LANGUAGE there too). English for an English locale; Bulgarian for any
// other, as there is no third catalogue.
UiLanguage ChooseUiLanguage(const wxString& language, const wxString& lcAll,
                            const wxString& lcMessages, const wxString& lang);
UiLanguage UiLanguageFromEnvironment();

// The catalogues' root: "locale" in a build tree, where the programs and their data sit
// together, else share/locale beside the installed data directory share/orvik.
wxString LocaleDirectory(const wxString& programDataDir);

// Makes Tr() answer in the language. Bulgarian needs no catalogue; for another language false
// means its catalogue is missing or damaged, and the texts stay Bulgarian. The catalogue is
// looked for only under localeDir and is checked (catalogue_check.h) before the toolkit reads
// it; a damaged one is skipped, and `problem` (when given) then says which file and what is
// wrong with it.
bool SetUpTranslations(UiLanguage language, const wxString& localeDir, wxString* problem = nullptr);

// The text in the interface language. The argument is the Bulgarian text as UTF-8, as written in
// the sources and as xgettext extracts it (--keyword=Tr).
wxString Tr(const char* text);
