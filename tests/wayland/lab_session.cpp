// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Runs a compositor in a lab of its own and steers programs inside it. Start brings the lab up
// through a shell script, and Run and Spawn then send commands into it through lab-run.sh.
// Programs answer mainly through files in the directory m_run, which are polled until the awaited
// text appears. Start has to succeed first; StartKeyboard comes before Press, and StartPortal
// before StartOrvik if orvik is to use the portal's bus. A failed step usually leaves its reason
// in m_error.
std::string FromEnv(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

std::string SourceDir() {
    return FromEnv("ORVIK_SOURCE_DIR", ".");
}
std::string BuildDir() {
    return FromEnv("ORVIK_BUILD_DIR", ".");
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PollUntil(const std::function<bool()>& done, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        // Asks once more after the deadline, as the condition may have come true during the last
        // sleep.
        if (std::chrono::steady_clock::now() >= end) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Counts lines equal to the given one as a whole; a line that merely contains it does not count.
std::size_t CountLines(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    std::istringstream lines(text);
    std::string each;
    while (std::getline(lines, each)) count += each == line;
    return count;
}

// The value after " selection=" in the last such line of the app's log.
std::string LastSelection(const std::string& log) {
    const std::string key = " selection=";
    std::size_t at = log.rfind(key);
    if (at == std::string::npos) return {};
    std::size_t end = log.find('\n', at);
    std::string value =
        log.substr(at + key.size(), end == std::string::npos ? end : end - at - key.size());
    // Strips one pair of quotes, so a line ending in " selection='abc'" gives abc, and '' gives an
    // empty string. A lone quote is left as it is.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        value = value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

// Returns the reason why the lab cannot run here, or an empty string when it can. Root comes
// first, because the trial of the namespaces after it needs that right.
std::string LabSession::CannotRun() {
    if (geteuid() != 0) return "the lab needs root to make its namespaces";
    // Tries the namespaces out with a command that does nothing, since being root does not
    // guarantee that the system permits them.
    if (RunToEnd({"unshare", "-m", "-n", "true"}, {}, nullptr, 10000) != 0)
        return "this machine does not allow private mount and network namespaces (unshare -m -n)";
    for (const char* tool : {"sway", "wl-paste", "wtype", "xclip", "swaymsg", "setpriv"})
        if (!OnPath(tool)) return std::string(tool) + " is not installed (scripts/install-deps.sh)";
    if (RunToEnd({"/usr/bin/python3", "-c", "import gi; gi.require_version('Gtk', '3.0')"}, {},
                 nullptr, 10000) != 0)
        return "the system Python has no GTK 3 bindings (python3-gi, gir1.2-gtk-3.0)";
    return {};
}

std::string LabSession::Built(const std::string& name) {
    return BuildDir() + "/" + name;
}

LabSession::LabSession(const std::string& compositor) : m_compositor(compositor) {
    // The directory of this compositor's run, inside the one that LabEnv passes to the scripts as
    // LAB_DIR. Start looks for the script's env file in it, so the two must agree.
    m_run = m_labDir.Utf8Path() + "/" + compositor;
}

LabSession::~LabSession() {
    if (m_keyboardInput >= 0) close(m_keyboardInput);  // the keyboard ends with its input
    // Orvik is asked to exit while the compositor still runs, because the message itself has to go
    // through the lab; the script stops the rest afterwards.
    if (m_started && m_orvik.Running()) Msg({"exit"});
    if (m_started) {
        std::string output;
        RunToEnd({Kit("lab-stop.sh"), m_compositor}, LabEnv(), &output, 30000, &output);
    }
}

Environment LabSession::LabEnv() const {
    return {{"LAB_DIR", m_labDir.Utf8Path()}};
}

std::string LabSession::Kit(const std::string& file) const {
    return SourceDir() + "/tests/wayland/lab/" + file;
}

bool LabSession::Start() {
    std::string output;
    int status = RunToEnd({Kit("lab-start.sh"), m_compositor}, LabEnv(), &output, 60000, &output);
    // Taken from the env file and not from the script's status, so that a lab that failed halfway,
    // after writing the file, is still stopped by the destructor.
    m_started = access((m_run + "/env").c_str(), F_OK) == 0;
    if (status != 0 || !m_started) {
        m_error = "lab-start.sh " + m_compositor + " failed: " + output;
        return false;
    }
    return true;
}

int LabSession::Run(const std::vector<std::string>& command, std::string* output, int timeoutMs) {
    // The command follows as separate arguments, so its words need no quoting on the way to
    // lab-run.sh.
    std::vector<std::string> args = {Kit("lab-run.sh"), m_compositor};
    args.insert(args.end(), command.begin(), command.end());
    return RunToEnd(args, LabEnv(), output, timeoutMs);
}

bool LabSession::Spawn(ChildProcess& process, const std::vector<std::string>& command,
                       const std::string& outputFile) {
    std::vector<std::string> args = {Kit("lab-run.sh"), m_compositor};
    args.insert(args.end(), command.begin(), command.end());
    return process.Start(args, LabEnv(), outputFile, outputFile);
}

// Goes through three stages: the app's log reports that its window is active, the app carries out
// "focus", and the lab's helper obtains an input serial for it. A failure at any of them ends the
// start.
bool LabSession::StartNativeApp(const std::string& text) {
    const std::string log = m_run + "/native.log";
    if (!Spawn(m_app, {"python3", Kit("tools/native_app.py"), text, log, m_run + "/native.ctl"},
               m_run + "/native.stderr"))
        return false;
    if (!PollUntil([&] { return ReadAll(log).find(" activated=True") != std::string::npos; },
                   30000)) {
        m_error = "the native app got no focus: " + ReadAll(m_run + "/native.stderr");
        return false;
    }
    // AppDo has already filled m_error when it fails.
    if (!AppDo("focus")) return false;
    std::string output;
    if (RunToEnd({"sh", "-c", "cd \"$0\" && . ./lib.sh && lab_input_serial \"$1\" \"$2\"", Kit(""),
                  m_compositor, log},
                 LabEnv(), &output, 20000, &output) != 0) {
        m_error = "the native app got no input serial: " + output;
        return false;
    }
    return true;
}

bool LabSession::AppDo(const std::string& command) {
    std::string output;
    // With sh -c the arguments after the script become $0, $1 and so on: here the kit's directory,
    // the log, the control file and the command. Passed this way, their text is never parsed as
    // shell code.
    int status = RunToEnd({"sh", "-c", "cd \"$0\" && . ./lib.sh && app_do \"$1\" \"$2\" \"$3\"",
                           Kit(""), m_run + "/native.log", m_run + "/native.ctl", command},
                          LabEnv(), &output, 20000, &output);
    if (status != 0) m_error = "the native app did not do '" + command + "': " + output;
    return status == 0;
}

std::string LabSession::AppLog() const {
    return ReadAll(m_run + "/native.log");
}

// Counts finished lines. Taken before an action, the number serves as the mark for
// AppLostFocusSince.
std::size_t LabSession::AppLogLines() const {
    std::string log = AppLog();
    std::size_t lines = 0;
    for (char c : log) lines += c == '\n';
    return lines;
}

bool LabSession::AppLostFocusSince(std::size_t mark) const {
    std::istringstream lines(AppLog());
    std::string line;
    for (std::size_t i = 0; std::getline(lines, line); ++i)
        if (i >= mark && line.find(" activated=False") != std::string::npos) return true;
    return false;
}

std::string LabSession::AppSelection() const {
    return LastSelection(AppLog());
}

bool LabSession::StartOrvik(const std::string& config) {
    // Written as the lab user, whose home it is; the online service is pointed at a closed port.
    if (Run({"sh", "-c",
             "mkdir -p \"$HOME/.config/orvik\" && printf '%s\\n' \"$0\" "
             ">\"$HOME/.config/orvik/orvik.conf\"",
             "ServiceHost=127.0.0.1:9\n" + config}) != 0) {
        m_error = "cannot write orvik's configuration";
        return false;
    }
    std::vector<std::string> command = {"env", "ORVIK_TRACE=" + m_run + "/trace.txt"};
    // Without a portal the address is left alone, so a portal started after this point would not
    // be known to orvik.
    if (m_portal) command.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_portal->Address());
    command.insert(command.end(), {BuildDir() + "/orvik", "-quiet"});
    if (!Spawn(m_orvik, command, m_run + "/orvik.out")) return false;
    if (!PollUntil(
            [&] {
                // The message is sent once the file is there, and orvik counts as up when that
                // message succeeds as well.
                return access((m_run + "/orvik.remote").c_str(), F_OK) == 0 && Msg({"40007"}) == 0;
            },
            30000)) {
        m_error = "orvik did not come up: " + ReadAll(m_run + "/orvik.out");
        return false;
    }
    // Past the start-up quiet period of the clipboard watch.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    return true;
}

std::string LabSession::Trace() const {
    return ReadAll(m_run + "/trace.txt");
}

std::vector<std::string> LabSession::Pages() const {
    std::vector<std::string> pages;
    // A page begins with a line starting "=== ", and the rest of that line, from the fifth
    // character on, becomes its entry. Other lines of the trace are skipped.
    std::istringstream lines(Trace());
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("=== ", 0) == 0) pages.push_back(line.substr(4));
    return pages;
}

// Returns the exit status of orvik-msg, where 0 means success.
int LabSession::Msg(const std::vector<std::string>& args) {
    std::vector<std::string> command = {BuildDir() + "/orvik-msg"};
    command.insert(command.end(), args.begin(), args.end());
    return Run(command, nullptr, 10000);
}

bool LabSession::StartKeyboard() {
    const std::string input = m_run + "/keyboard.in";
    const std::string output = m_run + "/keyboard.out";
    // Mode 0600 admits the owner alone, so the pipe is handed to user 65534 before the keyboard's
    // shell has to open it.
    if (mkfifo(input.c_str(), 0600) != 0 || chown(input.c_str(), 65534, 65534) != 0) {
        m_error = "cannot make the keyboard's input";
        return false;
    }
    // Opened for reading and writing, so that neither side waits for the other to open it.
    m_keyboardInput = open(input.c_str(), O_RDWR | O_CLOEXEC);
    if (m_keyboardInput < 0) return false;
    if (!Spawn(m_keyboard, {"sh", "-c", "exec \"$0\" <\"$1\" >\"$2\"",
                            BuildDir() + "/tests/orvik-test-keyboard", input, output}))
        return false;
    // Any output ends the wait, but nothing except the exact line "ready" counts as a start, so an
    // error message is reported without waiting for the timeout.
    if (!PollUntil([&] { return !ReadAll(output).empty(); }, 15000) ||
        ReadAll(output) != "ready\n") {
        m_error = "the virtual keyboard did not start: " + ReadAll(output);
        return false;
    }
    return true;
}

bool LabSession::Press(const std::string& keys) {
    const std::string output = m_run + "/keyboard.out";
    const std::string line = "press " + keys + "\n";
    if (m_keyboardInput < 0 ||
        write(m_keyboardInput, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return false;
    // The output file keeps growing, with one "ok" for each press carried out. The third press
    // therefore waits until three such lines are there, and older answers cannot be taken for its
    // own.
    ++m_keyboardAnswers;
    bool done = PollUntil(
        [&] {
            std::string out = ReadAll(output);
            return CountLines(out, "ok") >= m_keyboardAnswers ||
                   out.find("error:") != std::string::npos;
        },
        10000);
    // The wait also ends on an error line, so the count is checked again to tell the two outcomes
    // apart.
    if (!done || CountLines(ReadAll(output), "ok") < m_keyboardAnswers) {
        m_error = "the keyboard did not press " + keys + ": " + ReadAll(output);
        return false;
    }
    return true;
}

bool LabSession::Bind(const std::string& keys, const std::vector<std::string>& command) {
    // Shared by all sessions in the process, so no two bindings get the same script name.
    static int count = 0;
    // The command goes into a script of its own, which leaves just a path in the sway binding and
    // keeps sway's own parsing away from the arguments.
    const std::string script = m_run + "/binding" + std::to_string(++count) + ".sh";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nexec";
        for (const std::string& arg : command) {
            std::string quoted;
            // A quote inside single quotes has to close them, add an escaped quote and open them
            // again: it's is written as 'it'\''s'.
            for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            out << " '" << quoted << "'";
        }
        out << "\n";
    }
    // The stream was closed at the end of the block above, so the script is complete on disk
    // before it becomes executable and is bound to a key.
    if (chmod(script.c_str(), 0755) != 0) return false;
    std::string output;
    if (Run({"swaymsg", "bindsym " + keys + " exec " + script}, &output) != 0) {
        m_error = "swaymsg did not take the binding: " + output;
        return false;
    }
    return true;
}

bool LabSession::StartPortal(const std::string& mode) {
    // Run as everything else in the session is, so that the session's programs can reach it.
    m_portal = std::make_unique<FakePortalBus>(FakePortalBus::Session{
        m_run, {"env", "LAB_DIR=" + m_labDir.Utf8Path(), Kit("lab-run.sh"), m_compositor}});
    if (m_portal->Address().empty()) {
        m_error = "the session bus did not start: " + m_portal->BusLog();
        // The bus log is read before this. Dropping the object makes StartOrvik and the portal
        // methods below act as if no portal had been asked for.
        m_portal.reset();
        return false;
    }
    if (!m_portal->StartPortal(mode)) {
        m_error = "the stand-in portal did not start";
        m_portal.reset();
        return false;
    }
    return true;
}

// Gives an empty string when no portal runs, the same as for a portal that has recorded no calls.
std::string LabSession::PortalCalls() const {
    return m_portal ? m_portal->Calls() : std::string();
}

// Returns false without a portal, so a test that forgot StartPortal fails here and does not crash.
bool LabSession::PortalPress(const std::string& shortcutId) {
    return m_portal && m_portal->Press(shortcutId);
}
