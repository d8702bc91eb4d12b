// What the view and frame tests share: the build's default skin, a recording HTML view and
// helpers to create and get rid of frames.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "orvtml.h"

class OrvFrame;

// Selects the build directory's installed default skin as the active skin.
void UseInstalledSkin();

// A view that records where its links end instead of translating or opening a browser.
class RecordingView : public Orvtml {
  public:
    using Orvtml::Orvtml;
    std::vector<wxString> words;
    std::vector<wxString> addresses;

  protected:
    void TranslateWord(const wxString& word) override { words.push_back(word); }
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
