// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock: an advisory lock (flock) on a file in the user's private socket
// directory. The kernel lets go of it when its holder ends, however it ends, so a lock file left
// behind by a copy that was killed (and a process id in it that has since been reused) never
// keeps the next copy from starting.
#pragma once

#include <wx/string.h>

enum class InstanceLockState {
    kHeld,            // this copy holds the lock
    kTakenByAnother,  // a running copy holds it
    kUnusable,        // something else is in the file's place, or the file cannot be locked
};

class InstanceLock {
  public:
    // Tries to take the lock on the file at path, creating it (mode 0600) when it is missing.
    // Nothing that is not a regular file of the user's own is opened for the lock: not a
    // symbolic link, a directory or a FIFO, nor another user's file.
    explicit InstanceLock(const wxString& path);
    // Releases the lock; the file stays, for the next copy to lock.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    InstanceLockState State() const { return m_state; }
    // For kUnusable: the path and what is wrong with it.
    const wxString& Problem() const { return m_problem; }

  private:
    int m_fd = -1;
    InstanceLockState m_state = InstanceLockState::kUnusable;
    wxString m_problem;
};
