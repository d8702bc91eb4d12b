// SPDX-License-Identifier: GPL-3.0-or-later
// The crash dialog in this process: its texts and how each way out ends it.
#include "crash/fatal_error_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "gui_test.h"

namespace {

// The dialog is built but never shown, so the texts and the layout must be complete once the
// constructor returns.
TEST(FatalErrorDialog, TextsAndButtons) {
    FatalErrorDialog dialog;
    EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Фатална грешка"));
    wxStaticText* message = nullptr;
    // The search looks at direct children only and keeps the last static text it meets, so a
    // second one added after the message would be compared in its place.
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child)) message = text;
    ASSERT_NE(message, nullptr);
    const wxString expected = wxString::FromUTF8(
                                  "Възникна фатална грешка и програмата ще бъде затворена.\n\n"
                                  "Можеш да ни помогнеш да я отстраним, като ни изпратиш\n"
                                  "доклад за срива. Бутонът „Запиши доклада“ записва\n"
                                  "малък текстов файл, който можеш да изпратиш на\n") +
                              "orvik-crash@users.noreply.example.org";
    EXPECT_EQ(message->GetLabel(), expected);
    auto* save = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_SAVE));
    auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    ASSERT_TRUE(save && cancel);
    EXPECT_EQ(save->GetLabel(), wxString::FromUTF8("Запиши доклада"));
    EXPECT_EQ(cancel->GetLabel(), wxString::FromUTF8("Отказ"));
    // Save left of Cancel, both below the message.
    EXPECT_LT(save->GetPosition().x, cancel->GetPosition().x);
    EXPECT_GT(save->GetPosition().y, message->GetPosition().y);
}

TEST(FatalErrorDialog, EachWayOutGivesItsResult) {
    // The action runs on the dialog while it is modal, and the result is what ShowModal then
    // returns.
    struct Case {
        const char* name;
        std::function<void(wxDialog&)> act;
        int result;
    };
    // Builds the action for one button. The id is captured by value because the returned function
    // runs after this call has ended.
    auto click = [](int id) {
        return [id](wxDialog& dialog) {
            wxUIActionSimulator sim;
            // Screen coordinates, six pixels in from the button's top left corner, so that the
            // click lands inside the button and not on its edge.
            sim.MouseMove(dialog.FindWindow(id)->GetScreenRect().GetPosition() + wxPoint(6, 6));
            // Lets the pointer's move be handled before the click is sent.
            PumpEventsFor(50);
            sim.MouseClick();
        };
    };
    const Case cases[] = {
        {"save button", click(wxID_SAVE), wxID_SAVE},
        {"cancel button", click(wxID_CANCEL), wxID_CANCEL},
        {"close box", [](wxDialog& dialog) { dialog.Close(); }, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        FatalErrorDialog dialog;
        // Must come before ShowModal, which does not return until the dialog ends: the action has
        // to be waiting by then.
        WhenModalDialogShown(c.act);
        EXPECT_EQ(dialog.ShowModal(), c.result) << c.name;
    }
}

}  // namespace
