// What the display and word box tests share: the fixture dictionary, a user skin with its own
// pages, and a bare frame hosting the windows inside its layout view as the skin page would.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class OrvFrame;
class wxWindow;
class TempDir;

// Opens the dictionary built from tests/display/fixtures/<name>.txt as the process-wide one.
class FixtureDictionary {
  public:
    explicit FixtureDictionary(const wxString& name);
    ~FixtureDictionary();

  private:
    std::unique_ptr<TempDir> dir;
};

// Makes "default" a skin of the test user with the given pages (name, content) and selects
// it; the working directory is restored afterwards.
class FixtureSkin {
  public:
    explicit FixtureSkin(const std::vector<std::pair<wxString, wxString>>& pages);
    ~FixtureSkin();

  private:
    wxString previousDir;
};

// A bare main frame (no skin picture) shown on screen, with the id that the resident window
// looks for; its windows are added by the test into m_view. With the resident window as parent,
// OrvApp::Translate reaches the frame's ShowWord.
OrvFrame* CreateHostFrame(wxWindow* parent, const wxSize& size);

// The text of a file read as UTF-8.
wxString ReadUtf8File(const wxString& path);
