// SPDX-License-Identifier: GPL-3.0-or-later
#include "loaded_library.h"

#include <dlfcn.h>

// Opens a shared library and looks up its functions, keeping the text of the first failure, so
// that a single missing function leaves IsLoaded false.
LoadedLibrary::LoadedLibrary(const char* soname) {
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* error = dlerror();
        m_problem = error ? error : std::string("cannot load ") + soname;
    }
}

void* LoadedLibrary::Symbol(const char* name) {
    if (!m_handle) return nullptr;
    // Clears any older message, so that the one read below belongs to this lookup.
    dlerror();
    void* symbol = dlsym(m_handle, name);
    if (!symbol && m_problem.empty()) {
        const char* error = dlerror();
        m_problem = error ? error : std::string("no function ") + name;
    }
    return symbol;
}
