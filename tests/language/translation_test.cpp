#include "language/translation.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include "pages/page_composer.h"
#include "temp_dir.h"

namespace {

wxString U(const char* text) {
    return wxString::FromUTF8(text);
}

struct LocaleCase {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    UiLanguage expected;
};

TEST(ChooseUiLanguage, FollowsTheLocaleAsTheCLibraryWeighsIt) {
    const LocaleCase cases[] = {
        {"", "", "", "", UiLanguage::kBulgarian},
        {"", "", "", "C", UiLanguage::kBulgarian},
        {"", "", "", "C.UTF-8", UiLanguage::kBulgarian},
        {"", "", "", "POSIX", UiLanguage::kBulgarian},
        {"", "", "", "bg_BG.UTF-8", UiLanguage::kBulgarian},
        {"", "", "", "de_DE.UTF-8", UiLanguage::kBulgarian},
        {"", "", "", "en_US.UTF-8", UiLanguage::kEnglish},
        {"", "", "", "en_GB.ISO-8859-1@euro", UiLanguage::kEnglish},
        {"", "", "", "en", UiLanguage::kEnglish},
        // LC_ALL overrides LC_MESSAGES, which overrides LANG.
        {"", "bg_BG.UTF-8", "en_US.UTF-8", "en_US.UTF-8", UiLanguage::kBulgarian},
        {"", "", "en_US.UTF-8", "bg_BG.UTF-8", UiLanguage::kEnglish},
        {"", "", "bg_BG.UTF-8", "en_US.UTF-8", UiLanguage::kBulgarian},
        // LANGUAGE's first choice goes ahead of the locale...
        {"en:bg", "", "", "bg_BG.UTF-8", UiLanguage::kEnglish},
        {"bg:en", "", "", "en_US.UTF-8", UiLanguage::kBulgarian},
        // ...but not over the plain C locale, which gettext does not translate at all.
        {"en", "", "", "C", UiLanguage::kBulgarian},
        {"en", "C.UTF-8", "", "en_US.UTF-8", UiLanguage::kBulgarian},
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(ChooseUiLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages
            << " LANG=" << c.lang;
    }
}

TEST(LocaleDirectory, BesideTheDataInABuildTreeElseTheInstalledShareLocale) {
    TempDir root;
    ASSERT_TRUE(wxFileName::Mkdir(root.File("build/locale"), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(root.File("usr/share/orvik"), 0700, wxPATH_MKDIR_FULL));
    EXPECT_EQ(LocaleDirectory(root.File("build")), root.File("build/locale"));
    EXPECT_EQ(LocaleDirectory(root.File("usr/share/orvik")), root.File("usr/share/locale"));
}

class Translations : public testing::Test {
  protected:
    void TearDown() override { wxTranslations::Set(nullptr); }

    // The catalogue loader asks the application object for its name.
    wxInitializer m_toolkit;

    static wxString BuiltLocale() {
        wxString build;
        if (!wxGetEnv("ORVIK_BUILD_DIR", &build)) build = ".";
        return build + "/locale";
    }
};

TEST_F(Translations, BulgarianIsTheSourceTextItself) {
    ASSERT_TRUE(SetUpTranslations(UiLanguage::kBulgarian, BuiltLocale()));
    EXPECT_EQ(Tr("Копирай"), U("Копирай"));
}

TEST_F(Translations, EnglishComesFromTheBuiltCatalogue) {
    ASSERT_TRUE(SetUpTranslations(UiLanguage::kEnglish, BuiltLocale()));
    EXPECT_EQ(Tr("Копирай"), "Copy");
    EXPECT_EQ(Tr("Отказ"), "Cancel");
    // A text the catalogue lacks is shown as written rather than lost.
    EXPECT_EQ(Tr("няма такъв текст"), U("няма такъв текст"));

    // The not-found page is whole sentences in English, with the word still marked and escaped.
    wxArrayString similar;
    similar.Add("hose");
    const wxString page = BuildNotFoundPage("h<o>se", similar);
    EXPECT_TRUE(
        page.Contains("The word <font color=#fe0035 ><b>h&lt;o&gt;se</b></font> was not "
                      "found."))
        << page;
    EXPECT_TRUE(page.Contains("Similar words:")) << page;
    EXPECT_TRUE(page.Contains("Try <a href=")) << page;
    EXPECT_FALSE(page.Contains(U("Думата"))) << page;
}

TEST_F(Translations, AMissingCatalogueLeavesTheTextsBulgarian) {
    TempDir empty;
    EXPECT_FALSE(SetUpTranslations(UiLanguage::kEnglish, empty.Path()));
    EXPECT_EQ(Tr("Копирай"), U("Копирай"));
}

}  // namespace
