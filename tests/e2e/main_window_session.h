// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "orvik_session.h"

// The main window as a user meets it: keys and clicks through the X server into the window,
// what it shows read from its page trace, its word box through the clipboard after a real
// select-all and copy, its buttons from the screen's pixels.
class MainWindowSession : public OrvikSession {
  protected:
    // The main window's place on the screen; false when it is not shown.
    bool FrameArea(Area& area) {
        return PollUntil([&] { return ReadFrameArea(area, &m_frameId); }, 10000);
    }

    // Places in the window, as the default skin lays it out.
    static constexpr int kBackX = 20, kForwardX = 44, kButtonsY = 23;
    static constexpr int kWordBoxX = 200, kWordBoxY = 72;
    static constexpr int kDisplayX = 13, kDisplayY = 107, kDisplayWidth = 374, kDisplayHeight = 416;

    void MoveTo(int x, int y) {
        RunToEnd({"xdotool", "mousemove", std::to_string(frame.x + x), std::to_string(frame.y + y)},
                 env);
    }
    // A click as a user makes it; without a window manager the window is then given the
    // keyboard as one would.
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        RunToEnd({"xdotool", "click", "1"}, env);
        RunToEnd({"xdotool", "windowfocus", "--sync", m_frameId}, env);
    }
    void Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> command = {"xdotool", "key", "--delay", "60"};
        command.insert(command.end(), keys.begin(), keys.end());
        RunToEnd(command, env);
    }
    void Type(const std::string& text) {
        RunToEnd({"xdotool", "type", "--delay", "60", text}, env);
    }
    // Looks the word up as a user does: into the word box, over whatever it holds, and Enter.
    void LookUp(const std::string& word) {
        const size_t shown = PageCount(word);
        ClickAt(kWordBoxX, kWordBoxY);
        Keys({"ctrl+a"});
        Type(word);
        Keys({"Return"});
        ASSERT_TRUE(WaitForPage(word, shown + 1)) << ReadFile(home + "/trace.txt");
    }
    // What the word box holds: clicked into, all of it selected with Ctrl+A and copied with
    // Ctrl+C; where the copy key does not reach the box, the selection it offers as PRIMARY.
    std::string WordBox() {
        CopyWithXclip("(nothing copied)");
        ClickAt(kWordBoxX, kWordBoxY);
        Keys({"ctrl+a", "ctrl+c"});
        std::string text;
        if (PollUntil(
                [&] {
                    text = ClipboardText();
                    return text != "(nothing copied)";
                },
                1500))
            return text;
        text.clear();
        RunToEnd({"xclip", "-o", "-selection", "primary"}, env, &text, 3000);
        return text;
    }
    // The screen's pixels in an area of the window.
    std::string Pixels(int x, int y, int width, int height) {
        std::string rgb;
        RunToEnd({"import", "-window", "root", "-crop",
                  std::to_string(width) + "x" + std::to_string(height) + "+" +
                      std::to_string(frame.x + x) + "+" + std::to_string(frame.y + y),
                  "rgb:-"},
                 env, &rgb, 10000);
        return rgb;
    }
    std::string Button(int x) { return Pixels(x - 10, kButtonsY - 10, 20, 20); }
    // The page of the display, without its scroll bar (which has looks of its own).
    std::string DisplayPixels() {
        return Pixels(kDisplayX, kDisplayY, kDisplayWidth - 24, kDisplayHeight);
    }
    // Waits for the screen area to settle on something other than before.
    bool WaitForChange(const std::function<std::string()>& grab, const std::string& before) {
        return PollUntil([&] { return grab() != before; }, 5000);
    }

    // Starts the program showing its main window, and finds the window.
    void StartWithWindow(const std::vector<std::string>& args = {}) {
        StartOrvik(args);
        ASSERT_TRUE(FrameArea(frame)) << "no main window";
        ASSERT_EQ(frame.width, 400) << "another skin than the default one";
    }

    // A shown window of the program other than the main window, found by its title (its
    // settings dialog, a question it asks, its file chooser, "orvik" for a pop-up menu); empty
    // when none appears. xdotool's own search cannot match a Cyrillic title.
    std::string WaitForWindow(const std::string& title, int timeoutMs = 10000) {
        std::string found;
        PollUntil(
            [&] {
                std::string ids;
                RunToEnd({"xdotool", "search", "--onlyvisible", "--classname", "orvik"}, env, &ids,
                         3000);
                std::istringstream lines(ids);
                for (std::string id; std::getline(lines, id);) {
                    std::string name;
                    if (id == m_frameId) continue;
                    RunToEnd({"xdotool", "getwindowname", id}, env, &name, 3000);
                    if (name == title + "\n") found = id;
                }
                return !found.empty();
            },
            timeoutMs);
        return found;
    }
    bool IsShown(const std::string& id) {
        std::string ids;
        RunToEnd({"xdotool", "search", "--onlyvisible", "--classname", "orvik"}, env, &ids, 3000);
        return ("\n" + ids).find("\n" + id + "\n") != std::string::npos;
    }
    bool WaitUntilClosed(const std::string& id) {
        return PollUntil([&] { return !IsShown(id); }, 10000);
    }
    // Without a window manager a new window gets the keyboard as a click on it would give it.
    void FocusWindow(const std::string& id) {
        RunToEnd({"xdotool", "windowfocus", "--sync", id}, env);
    }

    // The page's own menu, opened with a right click on the page below its text (nothing
    // selected), and its item-th entry (from 1) chosen with the arrow keys and Enter.
    void ChooseFromPageMenu(int item) {
        MoveTo(300, 480);
        RunToEnd({"xdotool", "click", "3"}, env);
        ASSERT_FALSE(WaitForWindow("orvik").empty()) << "no menu";
        Pause(200);
        for (int i = 0; i < item; ++i) Keys({"Down"});
        Keys({"Return"});
    }
    // The entries of the page's menu, in their order.
    static constexpr int kMenuHistory = 4, kMenuSay = 5;

    // The settings dialog, opened from the window with Ctrl+, as the desktop's key for
    // preferences, with the keyboard in its first box, the shortcut; its window.
    std::string OpenSettings() {
        ClickAt(kWordBoxX, kWordBoxY);
        Keys({"ctrl+comma"});
        const std::string dialog = WaitForWindow("Настройки");
        if (!dialog.empty()) FocusWindow(dialog);
        return dialog;
    }
    // The boxes of the dialog as Tab reaches them from the shortcut box.
    static constexpr int kTabsToSpeech = 4, kTabsToVoice = 5, kTabsToKeepHistory = 6,
                         kTabsToHistoryLimit = 7, kTabsToClearHistory = 8;
    void Tabs(int count) {
        for (int i = 0; i < count; ++i) Keys({"Tab"});
    }
    // Its OK button, clicked where it stands: the dialog's bottom right corner.
    void ClickOk(const std::string& dialog) {
        Area area;
        ASSERT_TRUE(ReadWindowArea(dialog, area));
        RunToEnd({"xdotool", "mousemove", std::to_string(area.x + area.width - 60),
                  std::to_string(area.y + area.height - 29), "click", "1"},
                 env);
    }

    Area frame;
    std::string m_frameId;
};
