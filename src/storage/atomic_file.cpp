// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Closes the descriptor it holds, keeping the errno of the failure being reported.
class Descriptor {
  public:
    // Takes ownership of fd. A negative value, as a failed open gives, is held as "nothing open"
    // and the destructor skips it.
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    // Gives up the number before closing, so the destructor cannot close it a second time, even
    // when close fails. The result is passed on because some write errors show up only at close.
    bool Close() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

  private:
    int fd;
};

// "a.conf" gives ".", "/a.conf" gives "/" and "/etc/a.conf" gives "/etc". Without the second case
// the root directory would come out as an empty string.
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// The same directory means the same file system, which rename needs to replace the target in one
// step.
std::string TemporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

bool SyncDirectoryOf(const std::string& path) {
    Descriptor dir(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.Get() >= 0 && ::fsync(dir.Get()) == 0;
}

bool RemoveIfPresent(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool WriteDurableFile(const std::string& path, const std::string& bytes, unsigned mode) {
    // O_NOFOLLOW: a symlink planted at the temporary name must not redirect the write.
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                           static_cast<mode_t>(mode)));
    bool ok = file.Get() >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller to report.
            if (n == 0) errno = ENOSPC;
            ok = false;
        } else {
            // A write may take only part of the bytes; the next round continues after them.
            done += static_cast<std::size_t>(n);
        }
    }
    // The flush comes before the close and before the caller's rename, so the new name never
    // points at contents still on their way to the disk.
    ok = ok && ::fsync(file.Get()) == 0;
    ok = ok && file.Close();
    if (!ok) {
        const int saved = errno;
        ::unlink(path.c_str());
        errno = saved;
    }
    return ok;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 && SyncDirectoryOf(to);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, unsigned mode) {
    const std::string temporary = TemporaryPathFor(path);
    if (!WriteDurableFile(temporary, bytes, mode)) return false;
    if (!ReplaceFile(temporary, path)) {
        // The rename may have worked and only the directory flush failed: path then already holds
        // the new contents although the result is false.
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return false;
    }
    return true;
}
