// SPDX-License-Identifier: GPL-3.0-or-later
// A clipboard whose contents and failures a test sets, and which records what the program did to
// it. Offers any mix of a picture, file names and text. Given the fake platform, it also acts as
// the X clipboard does there: putting data on it is a clipboard change, whose notification
// arrives later on the event loop, and another application can copy to it; contents the platform
// puts back show on it.
#pragma once

#include <wx/clipbrd.h>

#include <functional>
#include <memory>

class FakePlatform;

class FakeClipboard : public wxClipboardBase {
  public:
    FakeClipboard() = default;
    // While another program owns it, the platform offers its contents as that program would:
    // "image/png" for the picture (answered with kPictureBytes), "text/uri-list" for the file
    // names, "UTF8_STRING" for the text.
    explicit FakeClipboard(FakePlatform& platform);
    ~FakeClipboard() override;

    bool Open() override;
    void Close() override;
    bool IsOpened() const override { return m_opened; }
    bool AddData(wxDataObject* data) override;
    bool SetData(wxDataObject* data) override;
    bool IsSupported(const wxDataFormat& format) override;
    bool GetData(wxDataObject& data) override;
    void Clear() override;

    // Another application copies text: the content changes, the platform's counter grows and
    // its notification is delivered at once (notify) or never. Needs the platform.
    void CopyByOtherApplication(const wxString& newText, bool notify = true);

    static constexpr const char* kPictureBytes = "\x89PNG picture";

    // Contents.
    bool hasPicture = false;
    bool hasFiles = false;
    bool hasText = false;
    wxString text;
    wxArrayString files;

    // Failures.
    int openFailures = 0;  // the next Open calls that fail
    bool getDataFails = false;
    // Runs (once) inside the next GetData, as the events of a real read's nested event loop do;
    // the owner still answers with what it held when asked.
    std::function<void()> duringRead;

    // What the program did.
    int opens = 0;  // successful ones
    int closes = 0;
    int nestedOpens = 0;  // Open calls while already open, which the toolkit refuses
    int reads = 0;
    int writes = 0;  // SetData, AddData and Clear calls
    int clears = 0;
    std::unique_ptr<wxDataObject> stored;  // the object last given to SetData / AddData

  private:
    FakePlatform* m_platform = nullptr;
    bool m_opened = false;
};
