// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_fixture.h"

#include <wx/filename.h>

#include <memory>

#include "fake_application.h"
#include "gui_test.h"
#include "lookup/lookup.h"
#include "settings/config_file.h"
#include "skin/skin.h"
#include "ui/orv_frame.h"

namespace {

// Holds the skin and the lookup that the tests' frames share, and helps to create, destroy and
// photograph those frames. Both objects are made on first use. UseInstalledSkin puts a new Skin in
// place of the old one, so a reference taken from TestSkin earlier must not be used after it.
std::unique_ptr<Skin>& CurrentSkin() {
    static std::unique_ptr<Skin> skin;
    return skin;
}

}  // namespace

Skin& TestSkin() {
    if (!CurrentSkin()) UseInstalledSkin();
    return *CurrentSkin();
}

void UseInstalledSkin() {
    CurrentSkin() = std::make_unique<Skin>(BuildDir(), TestUserDir());
    CurrentSkin()->SetSkin("default");
}

Lookup& TestLookup() {
    static Lookup lookup;
    return lookup;
}

FrameContext TestFrameContext(FakeApplication& app, AdvertSource* adverts) {
    return FrameContext{app,     TestLookup(),  TestSkin(),
                        adverts, PageColours(), &TestSettingsStore()};
}

FrameWatch::FrameWatch(OrvFrame* frame) : m_gone(std::make_shared<bool>(false)) {
    std::shared_ptr<bool> gone = m_gone;
    frame->Bind(wxEVT_DESTROY, [gone, frame](wxWindowDestroyEvent& event) {
        // Destroy events of child windows travel up to the frame too, so those of other windows
        // are passed over.
        if (event.GetEventObject() == frame) *gone = true;
        event.Skip();
    });
}

bool DestroyAndWait(OrvFrame* frame) {
    // The watch must be bound before Destroy, or the event could be missed.
    FrameWatch watch(frame);
    frame->Destroy();
    return PumpEventsUntil([&] { return watch.Gone(); });
}

void ForgetSavedKeys(std::initializer_list<const char*> keys) {
    ForgetTestSettings(keys);
}

void ForgetFramePosition() {
    ForgetSavedKeys({"posx", "posy", "PositionChosen"});
}

wxImage GrabScreen() {
    // CreateTempFileName also creates the file it names, so both that one and the PNG are removed
    // below.
    wxString base = wxFileName::CreateTempFileName("orvik-screen");
    wxString path = base + ".png";
    wxImage image;
    if (RunProgram({"import", "-window", "root", path}) == 0) image.LoadFile(path);
    wxRemoveFile(path);
    wxRemoveFile(base);
    return image;
}
