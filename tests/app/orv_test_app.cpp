// SPDX-License-Identifier: GPL-3.0-or-later
// The application's own tests run with the real application object, without its start-up: its
// directories are the build's and the test user's, and Restart neither starts a copy of the
// test nor ends the run unless a test asks for it.
#include <gtest/gtest.h>

#include <memory>

#include "app/orv_app.h"
#include "gui_test.h"
#include "settings/config_file.h"

wxApp* CreateTestApp() {
    return new OrvApp;
}

namespace {

class OrvAppEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        OrvApp& app = wxGetApp();
        app.SetAppDir(BuildDir());
        app.SetUserDir(TestUserDir());
        app.SetExecutable(BuildDir() + "/" + wxFileNameFromPath(app.argv[0]));
        app.SetRestartHooks([](const wxString&) {}, [] {});
        // A file of its own: the frames of the tests keep theirs in the test store.
        app.SetSettingsStore(std::make_unique<ConfigFile>(TestHomeDir() + "/application.conf"));
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new OrvAppEnvironment);

}  // namespace
