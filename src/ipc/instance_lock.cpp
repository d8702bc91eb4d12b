// SPDX-License-Identifier: GPL-3.0-or-later
#include "instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

wxString Reason(int error) {
    if (error == ELOOP) return "is a symbolic link";
    if (error == EISDIR) return "is a directory";
    return wxString::FromUTF8(std::strerror(error));
}

}  // namespace

InstanceLock::InstanceLock(const wxString& path) {
    const std::string native(path.fn_str());
    // Non-blocking, so that a FIFO in the file's place cannot hold up the start.
    m_fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_problem = path + " " + Reason(errno);
        return;
    }
    struct stat st;
    if (::fstat(m_fd, &st) != 0) {
        m_problem = path + " " + Reason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        m_problem = path + " is not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        m_problem = path + " belongs to another user";
    } else if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = InstanceLockState::kHeld;
        // A file left by an older version may be open to others.
        ::fchmod(m_fd, 0600);
        // For whoever looks at the file; the lock itself is what counts.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(m_fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::write(m_fd, pid.data(), pid.size());
        }
        return;
    } else if (errno == EWOULDBLOCK) {
        m_state = InstanceLockState::kTakenByAnother;
    } else {
        m_problem = path + " cannot be locked: " + Reason(errno);
    }
    ::close(m_fd);
    m_fd = -1;
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0) ::close(m_fd);
}
