// SPDX-License-Identifier: GPL-3.0-or-later
#include "buffered_file.h"

#include <sys/types.h>
#include <unistd.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Decodes little-endian numbers and reads a file at given offsets through one buffer that holds a
// window of it. Peek moves the window when the offset lies outside it and hands out a pointer into
// it. ReadAt copies from one Peek after another, or goes straight to the file for large requests.
// Until Open has succeeded, both yield no bytes.
std::uint32_t LittleEndian32(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// The upper half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
std::uint64_t LittleEndian64(const unsigned char* b) {
    return static_cast<std::uint64_t>(LittleEndian32(b)) |
           static_cast<std::uint64_t>(LittleEndian32(b + 4)) << 32;
}

BufferedFile::BufferedFile(std::size_t bufferSize) : m_buffer(bufferSize) {}

bool BufferedFile::Open(const wxString& path) {
    // wxFile would open a directory too; only a regular file is a dictionary file.
    if (!wxFileExists(path)) return false;
    if (!m_file.Open(path, wxFile::read)) return false;
    const wxFileOffset length = m_file.Length();
    // A negative length means failure; cast to unsigned it would pass for an enormous size.
    if (length < 0) {
        m_file.Close();
        return false;
    }
    m_size = static_cast<std::uint64_t>(length);
    m_bufferLength = 0;
    return true;
}

std::size_t BufferedFile::ReadFromFile(std::uint64_t offset, char* dst, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got =
            ::pread(m_file.fd(), dst + done, n - done, static_cast<off_t>(offset + done));
        // A signal may interrupt the read before any byte arrives, so it is tried again; end of
        // file and other errors keep what was read so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

const char* BufferedFile::Peek(std::uint64_t offset, std::size_t& avail) {
    avail = 0;
    if (!m_file.IsOpened() || m_buffer.empty()) return nullptr;
    if (offset < m_bufferStart || offset >= m_bufferStart + m_bufferLength) {
        // Centre the buffer on the request: the next probes of a search may go either way.
        const std::uint64_t half = m_buffer.size() / 2;
        // With a 1024-byte buffer, offset 5000 loads from 4488, leaving 512 bytes on either side;
        // offset 300 loads from 0.
        const std::uint64_t start = offset > half ? offset - half : 0;
        m_bufferStart = start;
        m_bufferLength = ReadFromFile(start, m_buffer.data(), m_buffer.size());
        if (offset >= m_bufferStart + m_bufferLength) {
            // Past the end of the file, or the centred read came up short: read from offset.
            m_bufferStart = offset;
            m_bufferLength = ReadFromFile(offset, m_buffer.data(), m_buffer.size());
            if (m_bufferLength == 0) return nullptr;
        }
    }
    const std::size_t at = static_cast<std::size_t>(offset - m_bufferStart);
    avail = m_bufferLength - at;
    return m_buffer.data() + at;
}

std::size_t BufferedFile::ReadAt(std::uint64_t offset, char* dst, std::size_t n) {
    if (!m_file.IsOpened() || n == 0) return 0;
    if (n >= m_buffer.size()) return ReadFromFile(offset, dst, n);
    std::size_t done = 0;
    // A request can straddle the window's end: with bytes 4488 to 5511 buffered, 100 bytes at 5500
    // come as 12, then 88 after Peek reloads around 5512.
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
