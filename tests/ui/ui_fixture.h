// SPDX-License-Identifier: GPL-3.0-or-later
// What the view and frame tests share: the build's default skin, a recording HTML view and
// helpers to create and get rid of frames.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "ui/frame_context.h"
#include "ui/html_view.h"

class AdvertSource;
class Lookup;
class FakeApplication;
class OrvFrame;
class Skin;

// The skin the test's frames use: the build directory's installed default skin until a test
// selects another (UseInstalledSkin, FixtureSkin).
Skin& TestSkin();
// Makes a new skin of the build directory and the test user the test skin, with "default"
// selected.
void UseInstalledSkin();
// The lookup the test's frames look words up in: no dictionary (nothing found) until a test
// opens one (FixtureDictionary). The object stays the same, so frames made earlier see the
// change.
Lookup& TestLookup();
// The context of a frame of the test: the fake application, the test dictionary, the test
// skin, the adverts.
FrameContext TestFrameContext(FakeApplication& app, AdvertSource* adverts = nullptr);

// A view that records the web addresses it would open instead of starting a browser.
class RecordingView : public HtmlView {
  public:
    using HtmlView::HtmlView;
    std::vector<wxString> addresses;

  protected:
    void OpenInBrowser(const wxString& address) override { addresses.push_back(address); }
};

// Closes or destroys the frame and waits until it is gone; false when it is still there.
bool DestroyAndWait(OrvFrame* frame);
// True once the frame (tracked since the call of Track) has been destroyed.
class FrameWatch {
  public:
    explicit FrameWatch(OrvFrame* frame);
    bool Gone() const { return *m_gone; }

  private:
    std::shared_ptr<bool> m_gone;
};

// Removes the saved frame position, or some of the given configuration keys.
void ForgetFramePosition();
void ForgetSavedKeys(std::initializer_list<const char*> keys);

// The screen as it is now.
wxImage GrabScreen();
