// The crash dialog in this process: its texts and how each way out ends it.
#include "crash/fatal_error_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "gui_test.h"

namespace {

TEST(FatalErrorDialog, TextsAndButtons) {
    FatalErrorDialog dialog;
    EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Фатална грешка"));
    wxStaticText* message = nullptr;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child)) message = text;
    ASSERT_NE(message, nullptr);
    const wxString expected = wxString::FromUTF8(
                                  "Програмата достигна до състояние на фатална грешка\n"
                                  "и изпълнението й ще бъде прекратено.\n\n"
                                  "Можете да ни помогнете за отсраняването на проблема\n"
                                  "като изпратите машинен репорт за грешката.\n\n"
                                  "След избирането на опцията 'Запиши репорт' ще бъде\n"
                                  "генериран малък файл, който можете да изпратите на\n") +
                              "orvik-crash@users.noreply.example.org";
    EXPECT_EQ(message->GetLabel(), expected);
    auto* save = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_SAVE));
    auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    ASSERT_TRUE(save && cancel);
    EXPECT_EQ(save->GetLabel(), wxString::FromUTF8("Запиши репорт"));
    EXPECT_EQ(cancel->GetLabel(), wxString::FromUTF8("Отказ"));
    // Save left of Cancel, both below the message.
    EXPECT_LT(save->GetPosition().x, cancel->GetPosition().x);
    EXPECT_GT(save->GetPosition().y, message->GetPosition().y);
}

TEST(FatalErrorDialog, EachWayOutGivesItsResult) {
    struct Case {
        const char* name;
        std::function<void(wxDialog&)> act;
        int result;
    };
    auto click = [](int id) {
        return [id](wxDialog& dialog) {
            wxUIActionSimulator sim;
            sim.MouseMove(dialog.FindWindow(id)->GetScreenRect().GetPosition() + wxPoint(6, 6));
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
        WhenModalDialogShown(c.act);
        EXPECT_EQ(dialog.ShowModal(), c.result) << c.name;
    }
}

}  // namespace
