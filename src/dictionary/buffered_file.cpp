#include "buffered_file.h"

#include <sys/types.h>
#include <unistd.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

BufferedFile::BufferedFile(std::size_t bufferSize) : buffer(bufferSize) {}

bool BufferedFile::Open(const wxString& path) {
    // wxFile would open a directory too; only a regular file is a dictionary file.
    if (!wxFileExists(path)) return false;
    if (!file.Open(path, wxFile::read)) return false;
    const wxFileOffset length = file.Length();
    if (length < 0) {
        file.Close();
        return false;
    }
    size = static_cast<std::uint64_t>(length);
    bufferLength = 0;
    return true;
}

std::size_t BufferedFile::ReadFromFile(std::uint64_t offset, char* dst, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got =
            ::pread(file.fd(), dst + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

const char* BufferedFile::Peek(std::uint64_t offset, std::size_t& avail) {
    avail = 0;
    if (!file.IsOpened() || buffer.empty()) return nullptr;
    if (offset < bufferStart || offset >= bufferStart + bufferLength) {
        // Centre the buffer on the request: the next probes of a search may go either way.
        const std::uint64_t half = buffer.size() / 2;
        const std::uint64_t start = offset > half ? offset - half : 0;
        bufferStart = start;
        bufferLength = ReadFromFile(start, buffer.data(), buffer.size());
        if (offset >= bufferStart + bufferLength) {
            // Past the end of the file, or the centred read came up short: read from offset.
            bufferStart = offset;
            bufferLength = ReadFromFile(offset, buffer.data(), buffer.size());
            if (bufferLength == 0) return nullptr;
        }
    }
    const std::size_t at = static_cast<std::size_t>(offset - bufferStart);
    avail = bufferLength - at;
    return buffer.data() + at;
}

std::size_t BufferedFile::ReadAt(std::uint64_t offset, char* dst, std::size_t n) {
    if (!file.IsOpened() || n == 0) return 0;
    if (n >= buffer.size()) return ReadFromFile(offset, dst, n);
    std::size_t done = 0;
    while (done < n) {
        std::size_t avail = 0;
        const char* p = Peek(offset + done, avail);
        if (avail == 0) break;
        const std::size_t take = std::min(avail, n - done);
        std::memcpy(dst + done, p, take);
        done += take;
    }
    return done;
}
