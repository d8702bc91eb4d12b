// FindAppPath: where the running executable lies, so the data beside it can be found.
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "orv_app.h"

wxString FindAppPath(const wxString& argv0, const wxString& cwd, const wxString& variableName) {
    wxString value;
    if (!variableName.empty() && wxGetEnv(variableName, &value) && !value.empty()) return value;
    if (argv0.empty()) return wxString();
    if (wxIsAbsolutePath(argv0)) return wxPathOnly(argv0);

    // An unknown working directory must not turn argv0 into a path from the root.
    if (!cwd.empty()) {
        wxString path = cwd;
        if (path.Last() != wxFILE_SEP_PATH) path += wxFILE_SEP_PATH;
        path += argv0;
        if (wxFileExists(path)) return wxPathOnly(path);
    }

    wxPathList pathList;
    pathList.AddEnvList("PATH");
    const wxString path = pathList.FindAbsoluteValidPath(argv0);
    if (!path.empty()) return wxPathOnly(path);
    return wxString();
}
