// A clipboard that holds text only, for driving captures without another application. Putting
// data on it counts as a clipboard change on the fake platform, whose notification arrives
// later on the event loop, as the X server's would.
#pragma once

#include <wx/clipbrd.h>

#include <functional>

class FakePlatform;

class FakeClipboard : public wxClipboardBase {
  public:
    explicit FakeClipboard(FakePlatform& platform) : platform(platform) {}

    bool Open() override;
    void Close() override { opened = false; }
    bool IsOpened() const override { return opened; }
    bool AddData(wxDataObject* data) override { return SetData(data); }
    bool SetData(wxDataObject* data) override;
    bool IsSupported(const wxDataFormat& format) override;
    bool GetData(wxDataObject& data) override;
    void Clear() override;

    // Another application copies text: the content changes, the counter grows and the
    // notification is delivered at once (notify) or never.
    void CopyByOtherApplication(const wxString& newText, bool notify = true);

    // Runs (once) inside the next GetData, as the events of a real read's nested event loop do.
    std::function<void()> duringRead;

    bool hasText = false;
    wxString text;
    int openFailures = 0;  // the next Open calls that fail
    int writes = 0;        // SetData and Clear calls by the program
    int nestedOpens = 0;   // Open calls while already open

  private:
    FakePlatform& platform;
    bool opened = false;
};
