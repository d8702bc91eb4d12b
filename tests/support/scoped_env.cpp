// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoped_env.h"

#include <cstdlib>

// Records each variable's state before changing it and undoes the changes newest first, so a name
// set twice gets its first value back.
void ScopedEnv::Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // Copied before setenv, which may invalidate what getenv returned.
    m_saved.push_back({name, old != nullptr, old ? old : ""});
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->had) {
            setenv(it->name.c_str(), it->value.c_str(), 1);
        } else {
            unsetenv(it->name.c_str());
        }
    }
}
