// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_fixture.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "dictionary/dictionary.h"
#include "dictionary_files.h"
#include "gui_test.h"
#include "lookup/lookup.h"
#include "skin/skin.h"
#include "ui/html_view.h"
#include "ui/orv_frame.h"
#include "ui_fixture.h"

// Prepares the state the display tests run against by writing real files and pointing the shared
// test lookup and skin at them. A fixture text is read, sorted and written as a dictionary into a
// temporary directory, which lives as long as the fixture object. The skin pages go into the test
// user's directory, and CreateHostFrame supplies the window to show them in.
FixtureDictionary::FixtureDictionary(const wxString& name) : dir(std::make_unique<TempDir>()) {
    std::vector<EntryLines> entries =
        ReadSourceText(SourceDir() + "/tests/ui/fixtures/" + name + ".txt");
    SortEntries(entries);
    TestLookup() = Lookup(OpenDictionaryFile(WriteDictionary(dir->Path(), entries)));
}

// Runs before the dir member is destroyed, so the dictionary is let go before its files are
// removed.
FixtureDictionary::~FixtureDictionary() {
    TestLookup() = Lookup();
}

// The working directory is noted before the skin is selected, so that the destructor can return to
// it.
FixtureSkin::FixtureSkin(const std::vector<std::pair<wxString, wxString>>& pages)
    : previousDir(wxGetCwd()) {
    const wxString skinDir = TestUserDir() + "/skins/default";
    wxFileName::Mkdir(skinDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const auto& page : pages) {
        wxFFile file(skinDir + "/" + page.first, "wb");
        file.Write(page.second, wxConvUTF8);
    }
    UseInstalledSkin();
}

// Only the working directory is put back; the page files stay in the test user's directory.
FixtureSkin::~FixtureSkin() {
    wxSetWorkingDirectory(previousDir);
}

// The caller ends the frame with Destroy. Events are pumped so that the window is shown before the
// test uses it.
OrvFrame* CreateHostFrame(wxWindow* parent, const wxSize& size, const FrameContext& context) {
    auto* frame = new OrvFrame(parent, 6001, "orvik test", context);
    frame->SetSize(100, 100, size.x, size.y);
    frame->View()->SetSize(frame->GetClientSize());
    frame->Show();
    PumpEventsFor(50);
    return frame;
}

// Gives an empty string when the file cannot be opened.
wxString ReadUtf8File(const wxString& path) {
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened()) file.ReadAll(&text, wxConvUTF8);
    return text;
}
