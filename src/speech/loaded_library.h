// SPDX-License-Identifier: GPL-3.0-or-later
// A shared library opened when it is first needed rather than by the dynamic loader at start:
// espeak-ng and the sound server's client pull in some thirty libraries between them, which
// every lookup from the command line would pay for without ever speaking.
#pragma once

#include <string>

class LoadedLibrary {
  public:
    // Opens the library by its soname; IsLoaded and Problem say how that went.
    explicit LoadedLibrary(const char* soname);
    // Left open: a library with global state (espeak-ng) must outlive every call into it.
    ~LoadedLibrary() = default;
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return m_handle != nullptr && m_problem.empty(); }
    // Why the library or one of its functions could not be had; empty while all is well.
    const std::string& Problem() const { return m_problem; }

    // Points function at the library's symbol of that name; when it is missing, Problem says so
    // and IsLoaded turns false.
    template <typename Function>
    void Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Symbol(name));
    }

  private:
    void* Symbol(const char* name);

    void* m_handle = nullptr;
    std::string m_problem;
};
