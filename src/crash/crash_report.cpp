// SPDX-License-Identifier: GPL-3.0-or-later
#include "crash_report.h"

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/stackwalk.h>

#include <atomic>
#include <string>

const char kCrashReportWildcard[] = "*.txt";
const char kCrashReportSwitch[] = "--crash-report";

wxString CrashReportFileName(const wxDateTime& time) {
    return time.Format("orvik-crash-%Y%m%d-%H%M%S.txt");
}

wxString CrashReportFolder(const wxString& documentsVariable, const wxString& documentsDir,
                           const wxString& homeDir) {
    for (const wxString& dir : {documentsVariable, documentsDir})
        if (!dir.empty() && wxDirExists(dir)) return dir;
    return homeDir;
}

namespace {

const int kFatalSignals[] = {SIGFPE, SIGILL, SIGBUS, SIGSEGV};
struct sigaction libraryHandlers[NSIG];
volatile sig_atomic_t lastSignal = 0;
// The call stack where the fault hit, taken before any dialog runs.
wxString gatheredStack;
// A fault from a blown stack can only be handled on a stack of its own. The report dialog runs
// on it too, so it is as large as a thread's; untouched pages cost nothing.
constexpr std::size_t kSignalStackBytes = 8 * 1024 * 1024;
pthread_t guiThread;
std::string executablePath;
// The program that shows the report; empty: the library's handler does, in this process.
std::string reportProgram;

// Writes the report for the signal into a new temporary file and execs the report program on
// it. Returns only when that failed.
void ExecReportProgram(int signal) {
    const char* dir = getenv("TMPDIR");
    std::string path = std::string(dir && *dir == '/' ? dir : "/tmp") + "/orvik-crash-XXXXXX";
    const int fd = mkstemp(&path[0]);
    if (fd < 0) return;
    const wxString report =
        FormatCrashReport(signal, wxDateTime::Now(), ORVIK_VERSION, gatheredStack);
    const wxScopedCharBuffer utf8 = report.utf8_str();
    bool written = true;
    for (std::size_t done = 0; written && done < utf8.length();) {
        const ssize_t n = write(fd, utf8.data() + done, utf8.length() - done);
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0 || !written) {
        unlink(path.c_str());
        return;
    }
    // The signal is blocked while its handler runs, and the mask outlives exec.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    char* const argv[] = {&reportProgram[0], const_cast<char*>(kCrashReportSwitch), &path[0],
                          nullptr};
    execv(reportProgram.c_str(), argv);
    pthread_sigmask(SIG_BLOCK, &unblock, nullptr);
    unlink(path.c_str());
}

extern "C" void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    // The first fault is the one reported; a thread that faults while it is handled waits for
    // the process to be replaced or to end.
    static std::atomic<bool> handling{false};
    if (handling.exchange(true)) {
        for (;;) pause();
    }
    lastSignal = signal;
    gatheredStack = CurrentStackText();
    // exec replaces the whole process, whichever thread calls it.
    if (!reportProgram.empty()) ExecReportProgram(signal);
    // The library's handler shows its dialog on the thread it runs on, which only the GUI
    // thread can do.
    if (!pthread_equal(pthread_self(), guiThread)) {
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    const struct sigaction& library = libraryHandlers[signal];
    if (library.sa_flags & SA_SIGINFO) {
        if (library.sa_sigaction) library.sa_sigaction(signal, info, context);
    } else if (library.sa_handler != SIG_DFL && library.sa_handler != SIG_IGN) {
        library.sa_handler(signal);
    } else {
        ::signal(signal, SIG_DFL);
        raise(signal);
    }
}

class StackText : public wxStackWalker {
  public:
    explicit StackText(const char* exe) : wxStackWalker(exe) {}
    wxString text;

  protected:
    void OnStackFrame(const wxStackFrame& frame) override {
        wxString line =
            wxString::Format("#%-2u %p ", unsigned(frame.GetLevel()), frame.GetAddress());
        const wxString name = frame.GetName();
        line += name.empty() ? wxString("??") : name;
        if (frame.HasSourceLocation())
            line += wxString::Format(" at %s:%u", frame.GetFileName(), unsigned(frame.GetLine()));
        else if (!frame.GetModule().empty())
            line += " in " + frame.GetModule();
        text += line + "\n";
    }
};

// The stack walker looks symbols up in the executable; /proc gives its real path whatever
// argv[0] was.
const std::string& ExecutablePath() {
    if (executablePath.empty()) {
        char buffer[4096];
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length > 0) executablePath.assign(buffer, size_t(length));
    }
    return executablePath;
}

}  // namespace

void RememberFatalSignals() {
    guiThread = pthread_self();
    ExecutablePath();
    static void* const signalStack =
        mmap(nullptr, kSignalStackBytes, PROT_READ | PROT_WRITE,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (signalStack != MAP_FAILED) {
        stack_t alternate;
        memset(&alternate, 0, sizeof alternate);
        alternate.ss_sp = signalStack;
        alternate.ss_size = kSignalStackBytes;
        sigaltstack(&alternate, nullptr);
    }
    for (int signal : kFatalSignals) {
        struct sigaction ours;
        memset(&ours, 0, sizeof ours);
        ours.sa_sigaction = OnFatalSignal;
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&ours.sa_mask);
        sigaction(signal, &ours, &libraryHandlers[signal]);
    }
}

void ShowCrashReportsFromAFreshImage(const std::string& program) {
    reportProgram = program;
}

int LastFatalSignal() {
    return lastSignal;
}

wxString CurrentStackText() {
    const std::string& exe = ExecutablePath();
    StackText walker(exe.empty() ? nullptr : exe.c_str());
    walker.Walk(1);
    return walker.text;
}

wxString FormatCrashReport(int signal, const wxDateTime& time, const wxString& version,
                           const wxString& stack) {
    wxString report = "orvik crash report\n";
    report += "Version: " + version + "\n";
    report += "Time: " + time.ToUTC().FormatISOCombined(' ') + " UTC\n";
    if (signal > 0) {
        report += wxString::Format("Signal: %d (%s)\n", signal, strsignal(signal));
    } else {
        report += "Signal: unknown\n";
    }
    report += "\nCall stack:\n" + stack;
    return report;
}

bool WriteCrashReport(const wxString& path, int signal) {
    const wxString report =
        FormatCrashReport(signal, wxDateTime::Now(), ORVIK_VERSION,
                          gatheredStack.empty() ? CurrentStackText() : gatheredStack);
    wxFFile file(path, "w");
    if (!file.IsOpened()) return false;
    const bool written = file.Write(report, wxConvUTF8);
    return file.Close() && written;
}
