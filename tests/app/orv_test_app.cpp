// The application's own tests run with the real application object, without its start-up: its
// directories are the build's and the test user's, and Restart neither starts a copy of the
// test nor ends the run unless a test asks for it.
#include <gtest/gtest.h>

#include "app/orv_app.h"
#include "gui_test.h"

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
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new OrvAppEnvironment);

}  // namespace
