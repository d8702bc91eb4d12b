// A clipboard whose contents and failures a test sets, and which records what the program did to
// it. Offers any mix of a picture, file names and text.
#pragma once

#include <wx/clipbrd.h>

#include <memory>

class ScriptedClipboard : public wxClipboardBase {
  public:
    bool Open() override;
    void Close() override;
    bool IsOpened() const override { return opened; }
    bool AddData(wxDataObject* data) override;
    bool SetData(wxDataObject* data) override;
    bool IsSupported(const wxDataFormat& format) override;
    bool GetData(wxDataObject& data) override;
    void Clear() override;

    // Contents.
    bool hasPicture = false;
    bool hasFiles = false;
    bool hasText = false;
    wxString text;
    wxArrayString files;

    // Failures.
    int openFailures = 0;  // the next Open calls that fail
    bool getDataFails = false;

    // What the program did.
    int opens = 0;  // successful ones
    int closes = 0;
    int reads = 0;
    int clears = 0;
    std::unique_ptr<wxDataObject> stored;  // the object last given to SetData / AddData

  private:
    bool opened = false;
};
