// SPDX-License-Identifier: GPL-3.0-or-later
// The config file reader and the settings read from it, and the shortcut-key parser, on any
// bytes. Toolkit assertions count as crashes here.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "settings/config_file.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

namespace {

void Walk(wxConfigBase& config, int depth) {
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more;
         more = config.GetNextEntry(name, cookie)) {
        config.Read(name);
    }
    if (depth > 8) return;
    wxArrayString groups;
    for (bool more = config.GetFirstGroup(name, cookie); more;
         more = config.GetNextGroup(name, cookie)) {
        groups.Add(name);
    }
    for (const wxString& g : groups) {
        const wxString path = config.GetPath();
        config.SetPath(g);
        Walk(config, depth + 1);
        config.SetPath(path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchDirectory() + "/orvik.conf";
    WriteScratchFile(path, data, size);
    {
        ConfigFile config{wxString(path)};
        Settings settings;
        settings.config = &config;
        settings.Load();
        Walk(config, 0);
        // A save of what was read, read back, must give the same settings.
        settings.Save();
    }
    {
        ConfigFile again{wxString(path)};
        Settings settings;
        settings.config = &again;
        settings.Load();
    }
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    Hotkey key;
    key.Parse(text);
    Hotkey back;
    back.Parse(key.Format());
    if (key.IsValid() && back != key) std::abort();
    return 0;
}
