// SPDX-License-Identifier: GPL-3.0-or-later
// The crash report end to end: the real orvik program gets a fatal signal, and the user answers
// its dialogs with real key presses (xdotool under Xvfb).
#include <gtest/gtest.h>
#include <signal.h>
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "crash/crash_report.h"
#include "gui_test.h"

namespace {

class Child : public wxProcess {
  public:
    void OnTerminate(int, int) override { ended = true; }
    bool ended = false;
};

class CrashProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        workDir = TestHomeDir() + "/work-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(wxFileName::Mkdir(workDir, 0700, wxPATH_MKDIR_FULL));
        configFile = TestHomeDir() + "/.config/orvik/orvik.conf";
        if (wxFileExists(configFile)) wxRemoveFile(configFile);
    }
    void TearDown() override {
        if (!child) return;
        if (!child->ended) {
            wxProcess::Kill(pid, wxSIGKILL);
            PumpEventsUntil([&] { return child->ended; }, 5000);
        }
        if (child->ended) {
            child.reset();
        } else {
            child.release()->Detach();
        }
    }

    // Starts "orvik -quiet" and waits until its start-up is past the crash handling.
    void StartProgram() {
        const wxString program = BuildDir() + "/orvik";
        ASSERT_TRUE(wxFileExists(program)) << program;
        child = std::make_unique<Child>();
        wxExecuteEnv env;
        env.cwd = workDir;
        wxGetEnvMap(&env.env);
        const wchar_t* argv[] = {program.wc_str(), L"-quiet", nullptr};
        pid = wxExecute(argv, wxEXEC_ASYNC, child.get(), &env);
        ASSERT_GT(pid, 0);
        // The user id is written after the fatal-signal handling is on.
        ASSERT_TRUE(PumpEventsUntil([&] { return ConfigHasUserId() || child->ended; }, 30000));
        ASSERT_FALSE(child->ended) << "orvik ended during start-up";
        // The rest of start-up, when the resident window is there; not every build has it.
        PumpEventsUntil(
            [] {
                return RunProgram({"xdotool", "search", "--name", "^orvik_rsdwin$"}) == 0;
            },
            10000);
        PumpEventsFor(500);
    }
    bool ConfigHasUserId() const {
        wxString text;
        if (!wxFileExists(configFile)) return false;
        wxFFile file(configFile, "r");
        return file.IsOpened() && file.ReadAll(&text) && text.Contains("UserId=");
    }
    // The first window of the program whose title starts with the text. (xdotool's --name
    // cannot see GTK's Cyrillic titles, which are only in _NET_WM_NAME.)
    wxString FindWindow(const wxString& title, bool visible = true) const {
        wxString ids;
        std::vector<wxString> search = {"xdotool", "search"};
        if (visible) search.push_back("--onlyvisible");
        search.insert(search.end(), {"--pid", wxString::Format("%ld", pid)});
        RunProgram(search, &ids);
        for (const wxString& id : wxSplit(ids.Trim(), '\n')) {
            wxString name;
            RunProgram({"xdotool", "getwindowname", id}, &name);
            if (name.StartsWith(title)) return id;
        }
        return wxString();
    }
    wxString WaitForWindow(const wxString& title) const {
        wxString window;
        PumpEventsUntil([&] { return !(window = FindWindow(title)).empty(); }, 20000);
        return window;
    }
    static void PressKeys(const wxString& window, const std::vector<wxString>& keys) {
        ASSERT_EQ(RunProgram({"xdotool", "windowfocus", "--sync", window}), 0);
        for (const wxString& key : keys) {
            ASSERT_EQ(RunProgram({"xdotool", "key", "--clearmodifiers", key}), 0) << key;
            PumpEventsFor(100);
        }
    }
    static void TypeText(const wxString& text) {
        ASSERT_EQ(RunProgram({"xdotool", "type", "--delay", "20", text}), 0);
    }
    // The arguments the process runs with now.
    std::vector<std::string> CommandLine() const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
        std::vector<std::string> args;
        std::string arg;
        while (std::getline(in, arg, '\0')) args.push_back(arg);
        return args;
    }
    // The dialog comes from a fresh image of the program, given the report in a file; returns
    // that file.
    std::string ExpectFreshImage() const {
        const std::vector<std::string> args = CommandLine();
        EXPECT_EQ(args.size(), 3u);
        if (args.size() != 3) return std::string();
        EXPECT_EQ(args[1], "--crash-report");
        EXPECT_TRUE(wxFileExists(args[2])) << args[2];
        return args[2];
    }
    wxArrayString ReportsUnder(const wxString& dir) const {
        wxArrayString files;
        wxDir::GetAllFiles(dir, &files, "*.txt");
        return files;
    }

    wxString workDir, configFile;
    std::unique_ptr<Child> child;
    long pid = 0;
};

const wxString kDialogTitle = wxString::FromUTF8("Фатална грешка");
const wxString kFileDialogTitle = wxString::FromUTF8("Запиши доклада като");

TEST_F(CrashProgramTest, SaveWritesTheReportWithTheStack) {
    StartProgram();
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    const wxString dialog = WaitForWindow(kDialogTitle);
    ASSERT_FALSE(dialog.empty()) << "no crash dialog";
    const std::string gathered = ExpectFreshImage();
    PressKeys(dialog, {"Return"});  // the first button, "Запиши доклада", has the focus

    const wxString files = WaitForWindow(kFileDialogTitle);
    ASSERT_FALSE(files.empty()) << "no file dialog";
    const wxString report = workDir + "/reports/crash one.txt";
    ASSERT_TRUE(wxFileName::Mkdir(workDir + "/reports", 0700, wxPATH_MKDIR_FULL));
    PressKeys(files, {"ctrl+a"});
    TypeText(report);
    PressKeys(files, {"Return"});

    ASSERT_TRUE(PumpEventsUntil([&] { return child->ended; }, 20000)) << "orvik did not end";
    ASSERT_TRUE(wxFileExists(report));
    EXPECT_FALSE(wxFileExists(gathered)) << "the gathered report was left behind";
    wxString text;
    wxFFile(report, "r").ReadAll(&text, wxConvUTF8);
    EXPECT_TRUE(text.StartsWith("orvik crash report\n")) << text;
    EXPECT_TRUE(text.Contains("Version: 0.92\n")) << text;
    EXPECT_TRUE(text.Contains("Signal: 11 (Segmentation fault)\n")) << text;
    EXPECT_TRUE(text.Contains("Call stack:\n#0 ")) << text;
    // The stack where the signal came, taken before the dialog: none of the dialog's frames.
    EXPECT_FALSE(text.Contains("FatalErrorDialog")) << text;
    EXPECT_TRUE(text.Contains("main")) << text;
}

// The user only presses Enter: the report goes into the home folder under its default name, from
// a file dialog that stands whole in the middle of the screen.
TEST_F(CrashProgramTest, SaveOffersTheDefaultNameInTheHomeFolder) {
    StartProgram();
    const wxDateTime before = wxDateTime::Now();
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    const wxString dialog = WaitForWindow(kDialogTitle);
    ASSERT_FALSE(dialog.empty()) << "no crash dialog";
    const wxDateTime shown = wxDateTime::Now();
    PressKeys(dialog, {"Return"});
    const wxString files = WaitForWindow(kFileDialogTitle);
    ASSERT_FALSE(files.empty()) << "no file dialog";
    PumpEventsFor(500);

    wxString shell;
    RunProgram({"xdotool", "getwindowgeometry", "--shell", files}, &shell);
    long x = -1, y = -1, width = 0, height = 0;
    const std::pair<const char*, long*> fields[] = {
        {"X=", &x}, {"Y=", &y}, {"WIDTH=", &width}, {"HEIGHT=", &height}};
    for (const wxString& line : wxSplit(shell.Trim(), '\n'))
        for (const auto& [name, value] : fields)
            if (line.StartsWith(name)) line.AfterFirst('=').ToLong(value);
    const wxRect screen = wxGetClientDisplayRect();
    EXPECT_TRUE(screen.Contains(wxRect(x, y, width, height)))
        << x << "," << y << " " << width << "x" << height;
    EXPECT_NEAR(x + width / 2, screen.x + screen.width / 2, 2);
    EXPECT_NEAR(y + height / 2, screen.y + screen.height / 2, 2);

    PressKeys(files, {"Return"});
    ASSERT_TRUE(PumpEventsUntil([&] { return child->ended; }, 20000)) << "orvik did not end";
    // Named by the time of the crash, not of the save.
    wxArrayString saved;
    wxDir::GetAllFiles(TestHomeDir(), &saved, "orvik-crash-*.txt", wxDIR_FILES);
    ASSERT_EQ(saved.size(), 1u);
    const wxString name = wxFileName(saved[0]).GetFullName();
    EXPECT_TRUE(name == CrashReportFileName(before) || name == CrashReportFileName(shown) ||
                (name > CrashReportFileName(before) && name < CrashReportFileName(shown)))
        << name;
    wxRemoveFile(saved[0]);
    EXPECT_TRUE(ReportsUnder(workDir).empty());
}

TEST_F(CrashProgramTest, CancelWritesNothing) {
    StartProgram();
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    const wxString dialog = WaitForWindow(kDialogTitle);
    ASSERT_FALSE(dialog.empty()) << "no crash dialog";
    const std::string gathered = ExpectFreshImage();
    PressKeys(dialog, {"Tab", "Return"});  // from "Запиши доклада" to "Отказ"

    ASSERT_TRUE(PumpEventsUntil([&] { return child->ended; }, 20000)) << "orvik did not end";
    EXPECT_FALSE(wxFileExists(gathered)) << "the gathered report was left behind";
    // Nothing in the program's working directory (where the default name would go) or below.
    EXPECT_TRUE(ReportsUnder(workDir).empty());
}

}  // namespace
