// SPDX-License-Identifier: GPL-3.0-or-later
// What a capture works with: the desktop, the clipboard, the settings and the application that
// receives the captured text. The application creates these at start-up and hands them down;
// tests hand fakes.
#pragma once

class Application;
class Platform;
class Settings;
class wxClipboardBase;

struct CaptureContext {
    Platform& platform;
    wxClipboardBase& clipboard;
    const Settings& settings;
    Application& app;
};
