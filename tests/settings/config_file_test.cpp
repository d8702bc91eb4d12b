// SPDX-License-Identifier: GPL-3.0-or-later
// The config file when it is odd, damaged or hostile, and how it is saved.
#include "settings/config_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/user_id.h"
#include "temp_dir.h"

namespace {

// Collects warnings and errors, and toolkit assertions, while it lives.
class Reports : public wxLog {
  public:
    // SetActiveTarget returns the target it replaces, kept for the destructor. The count starts
    // again at 0 for each object because it is static.
    Reports() : previous(wxLog::SetActiveTarget(this)) {
        asserts = 0;
        previousAssert = wxSetAssertHandler([](const wxString&, int, const wxString&,
                                               const wxString&, const wxString&) { ++asserts; });
    }
    // The old target must be back before this object goes, or wxLog would be left with a dangling
    // pointer.
    ~Reports() override {
        wxLog::SetActiveTarget(previous);
        wxSetAssertHandler(previousAssert);
    }
    std::vector<wxString> lines;
    // Static because the assert handler is a plain function pointer: its lambda can capture
    // nothing and so cannot reach an object.
    static int asserts;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        // More severe levels have lower numbers in wxLog, so this keeps warnings and errors and
        // drops messages and debug output.
        if (level <= wxLOG_Warning) lines.push_back(msg);
    }

  private:
    wxLog* previous;
    wxAssertHandler_t previousAssert;
};
int Reports::asserts = 0;

// Gives each test its own directory and the path of a config file in it that does not exist yet.
// Write and Read go to the disk directly, past ConfigFile, so a test sees the real bytes.
class ConfigFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = m_dir.Utf8Path();
        path = dir + "/orvik.conf";
    }

    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the caller goes on.
    void Write(const std::string& bytes) { std::ofstream(path.ToStdString()) << bytes; }
    std::string Read() const {
        std::ifstream in(path.ToStdString());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir m_dir;
    std::string dir;
    wxString path;
};

TEST_F(ConfigFileTest, OddFilesAreRefusedWithOneLineAndLeftAsTheyAre) {
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(7);
    std::string noise(20 * 1024 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Opening the FIFO for reading in the ordinary way would block until a writer came, and
    // /dev/zero never ends, so a refusal has to come without reading to the end. The last case is
    // 4 bytes of "[x]\n" plus kMaxConfigBytes - 3, which makes the limit plus 1.
    const Case cases[] = {
        {"a directory", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
        {"a symlink to /dev/zero",
         [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
        {"a FIFO no one writes to",
         [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"20 MB of noise", [&](const std::string& p) { std::ofstream(p) << noise; }},
        {"one byte over the limit",
         [](const std::string& p) {
             std::ofstream(p) << "[x]\n" << std::string(kMaxConfigBytes - 3, 'a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path.ToStdString();
        c.make(p);
        struct stat before;
        // lstat looks at the symlink itself; stat would describe /dev/zero instead.
        ASSERT_EQ(lstat(p.c_str(), &before), 0);
        {
            Reports reports;
            ConfigFile config(path);
            EXPECT_TRUE(config.IsRefused());
            EXPECT_EQ(reports.lines.size(), 1u);
            Settings settings;
            settings.config = &config;
            settings.Load();
            // These are the defaults, since nothing could be read from the refused file.
            EXPECT_TRUE(settings.mouseGestures);
            EXPECT_FALSE(settings.monitorClipboard);
            EXPECT_EQ(settings.hotkey.Format(), "Ctrl + Alt + Z");
            // A save is refused rather than put over what is there.
            settings.monitorClipboard = true;
            EXPECT_FALSE(settings.Save());
        }
        struct stat after;
        ASSERT_EQ(lstat(p.c_str(), &after), 0);
        // A new file renamed over the old one would show up as another inode even if size and mode
        // were the same.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // Removes whatever the case made, of any kind, so that the next one starts with an empty
        // directory.
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    }
}

TEST_F(ConfigFileTest, AFileAtTheLimitIsRead) {
    const std::string head = "MonitorClipboard=1\n;";
    // The head, the filler and the final newline add up to exactly kMaxConfigBytes. The semicolon
    // that ends the head makes the filler one long comment line.
    Write(head + std::string(kMaxConfigBytes - head.size() - 1, 'a') + "\n");
    Reports reports;
    ConfigFile config(path);
    EXPECT_FALSE(config.IsRefused());
    EXPECT_TRUE(reports.lines.empty());
    bool value = false;
    EXPECT_TRUE(config.Read("MonitorClipboard", &value) && value);
}

// The second [a], [/a/] and [b/../a] all lead to the same group, so z and w are found beside x.
// The first x stays: neither x=9 nor the X=7 under [A] changes /a/x from 1.
TEST_F(ConfigFileTest, RepeatedGroupsAndNamelessEntriesAreReadWithoutAssertion) {
    Write(
        "top=1\n[a]\nx=1\n[b]\ny=2\n[a]\nz=3\nx=9\n[/a/]\nw=4\n[b]\n[b/../a]\n=\f\n\\ "
        "=5\n[A]\nX=7\n");
    Reports reports;
    ConfigFile config(path);
    EXPECT_EQ(Reports::asserts, 0);
    EXPECT_TRUE(reports.lines.empty());
    struct Case {
        const char* key;
        long value;
    };
    for (const Case& c :
         {Case{"/top", 1}, Case{"/a/x", 1}, Case{"/a/z", 3}, Case{"/a/w", 4}, Case{"/b/y", 2}}) {
        long value = 0;
        EXPECT_TRUE(config.Read(c.key, &value)) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
}

TEST_F(ConfigFileTest, CodePointsPastTheRangeAreReplacedAndTheIdIsStillSaved) {
    // F4 A4 9D A2 and F4 90 80 80 would be U+124762 and U+110000: no characters at all.
    struct Case {
        const char* name;
        std::string bytes;
        const char* entry;     // where the bytes were
        const char* readBack;  // its value then, as UTF-8
    };
    // Each bad four-byte sequence becomes a single U+FFFD, which is EF BF BD in UTF-8. An id
    // holding one is not kept: a new one is made from the two numbers passed in, 1700000000 and 7.
    const Case cases[] = {
        {"in a value", "Skin=a\xF4\xA4\x9D\xA2z\n", "Skin", "a\xEF\xBF\xBDz"},
        {"in the id itself", "UserId=\xF4\xA4\x9D\xA2\n", "UserId", "1700000000-7"},
        {"in a group's name", "[g\xF4\x90\x80\x80]\nx=1\n", "g\xEF\xBF\xBD/x", "1"},
        {"in a key", "k\xF4\xA4\x9D\xA2=2\n", "k\xEF\xBF\xBD", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        Reports reports;
        {
            // The inner block ends config before the file is read back, while reports still
            // catches anything its destructor raises.
            ConfigFile config(path);
            EXPECT_EQ(LoadOrCreateUserId(config, 1700000000, 7), "1700000000-7");
            wxString value;
            EXPECT_TRUE(config.Read(wxString::FromUTF8(c.entry), &value));
            EXPECT_EQ(value, wxString::FromUTF8(c.readBack));
        }
        EXPECT_EQ(Reports::asserts, 0);
        EXPECT_TRUE(reports.lines.empty());
        // The id is on disk, beside the rest of the file as read.
        EXPECT_NE(Read().find("UserId=1700000000-7\n"), std::string::npos) << Read();
    }
}

TEST_F(ConfigFileTest, SavesByRenamingANewFileOverTheOld) {
    Write("MonitorClipboard=0\n");
    // Non-blocking, so that the read loop below ends once the queue is empty instead of waiting
    // for more.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // Added after the first Write, so the making of the old file is not among the events. A delete
    // of the config file before the rename would be seen.
    ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_DELETE | IN_MOVED_TO | IN_CREATE), 0);
    {
        ConfigFile config(path);
        Settings settings;
        settings.config = &config;
        settings.Load();
        settings.monitorClipboard = true;
        EXPECT_TRUE(settings.Save());
    }
    // The config file was never removed: its name only ever received the renamed new file.
    std::vector<std::string> events;
    // Aligned because the bytes are read in place as inotify_event structures.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            const std::string what = e->mask & IN_DELETE     ? "delete "
                                     : e->mask & IN_MOVED_TO ? "moved-to "
                                                             : "create ";
            // The name is padded with null bytes; taking it as a C string stops at the first.
            events.push_back(what + (e->len ? e->name : ""));
            // Records vary in length: the fixed header is followed by len bytes of name.
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(watch);
    EXPECT_EQ(events, (std::vector<std::string>{"create orvik.conf.tmp", "moved-to orvik.conf"}));
    // The entry already in the file keeps its place and takes the new value; the other two follow
    // it.
    EXPECT_EQ(Read(), "MonitorClipboard=1\nMouseGestures=1\nShortcutKey=Ctrl + Alt + Z\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// With the temporary file blocked, Flush has to report one error and return false without falling
// back to writing over the config file, which still says 0 though the value set was true.
TEST_F(ConfigFileTest, AFailedSaveKeepsTheOldFile) {
    Write("MonitorClipboard=0\n");
    // The temporary file cannot be made: a directory stands in its place.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0700), 0);
    Reports reports;
    ConfigFile config(path);
    config.Write("MonitorClipboard", true);
    EXPECT_FALSE(config.Flush());
    EXPECT_EQ(reports.lines.size(), 1u);
    EXPECT_EQ(Read(), "MonitorClipboard=0\n");
}

}  // namespace
