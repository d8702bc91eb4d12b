#include "ui_fixture.h"

#include <wx/config.h>
#include <wx/filename.h>

#include <memory>

#include "gui_test.h"
#include "orv_app.h"
#include "orv_frame.h"
#include "skin.h"

void UseInstalledSkin() {
    Skin& skin = CreateSkin(wxGetApp().appDir, wxGetApp().userDir);
    skin.SetSkin("default");
}

FrameWatch::FrameWatch(OrvFrame* frame) : m_gone(std::make_shared<bool>(false)) {
    std::shared_ptr<bool> gone = m_gone;
    frame->Bind(wxEVT_DESTROY, [gone, frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame) *gone = true;
        event.Skip();
    });
}

bool DestroyAndWait(OrvFrame* frame) {
    FrameWatch watch(frame);
    frame->Destroy();
    return PumpEventsUntil([&] { return watch.Gone(); });
}

void ForgetSavedKeys(std::initializer_list<const char*> keys) {
    wxConfigBase* config = wxConfigBase::Get();
    for (const char* key : keys) config->DeleteEntry(key);
    config->Flush();
    // wxFileConfig can crash writing into a group whose entries were deleted; the next user
    // gets a store freshly read from the file.
    delete wxConfigBase::Set(nullptr);
}

void ForgetFramePosition() {
    ForgetSavedKeys({"posx", "posy"});
}

wxImage GrabScreen() {
    wxString base = wxFileName::CreateTempFileName("orvik-screen");
    wxString path = base + ".png";
    wxImage image;
    if (RunProgram({"import", "-window", "root", path}) == 0) image.LoadFile(path);
    wxRemoveFile(path);
    wxRemoveFile(base);
    return image;
}
