// SPDX-License-Identifier: GPL-3.0-or-later
// What the display and word box tests share: the fixture dictionary, a user skin with its own
// pages, and a bare frame hosting the windows inside its layout view as the skin page would.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

#include "ui/frame_context.h"

class OrvFrame;
class wxWindow;
class TempDir;

// Opens the dictionary built from tests/ui/fixtures/<name>.txt as the test dictionary
// (TestLookup), and closes it again when it goes.
class FixtureDictionary {
  public:
    explicit FixtureDictionary(const wxString& name);
    ~FixtureDictionary();

  private:
    std::unique_ptr<TempDir> dir;
};

// Makes "default" a skin of the test user with the given pages (name, content) and selects
// it as the test skin (TestSkin); the working directory is restored afterwards.
class FixtureSkin {
  public:
    explicit FixtureSkin(const std::vector<std::pair<wxString, wxString>>& pages);
    ~FixtureSkin();

  private:
    wxString previousDir;
};

// A bare main frame (no skin picture) shown on screen, with the main frame's id; its windows are
// added by the test into m_view.
OrvFrame* CreateHostFrame(wxWindow* parent, const wxSize& size, const FrameContext& context);

// The text of a file read as UTF-8.
wxString ReadUtf8File(const wxString& path);
