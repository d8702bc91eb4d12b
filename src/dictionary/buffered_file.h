// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only file read at explicit offsets through one small fixed buffer.
//
// The dictionary probes its files at scattered offsets; the last probes of a binary search fall
// close together, so one buffer centred on the latest read serves most of them without a system
// call. The buffer never grows, whatever the size of the file.
#pragma once

#include <wx/file.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The numbers of the dictionary's binary files, all little-endian.
std::uint32_t LittleEndian32(const unsigned char* bytes);
std::uint64_t LittleEndian64(const unsigned char* bytes);

class BufferedFile {
  public:
    explicit BufferedFile(std::size_t bufferSize = 1024);
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    // Opens path for reading; false when it is not a readable regular file.
    bool Open(const wxString& path);
    bool IsOpened() const { return m_file.IsOpened(); }
    // Size of the file when it was opened.
    std::uint64_t Size() const { return m_size; }

    // Makes the bytes at offset available without copying them: returns a pointer to them and
    // sets avail to how many follow in the buffer (0 at or past the end of the file or on a read
    // error). The pointer is valid until the next call on this object.
    const char* Peek(std::uint64_t offset, std::size_t& avail);
    // Copies up to n bytes at offset into dst; returns how many were read (fewer at the end of
    // the file). Large reads bypass the buffer.
    std::size_t ReadAt(std::uint64_t offset, char* dst, std::size_t n);
    // Forgets the buffered bytes, so that the next read sees the file as it is now.
    void Invalidate() { m_bufferLength = 0; }

  private:
    std::size_t ReadFromFile(std::uint64_t offset, char* dst, std::size_t n);

    wxFile m_file;
    std::uint64_t m_size = 0;
    std::vector<char> m_buffer;
    std::uint64_t m_bufferStart = 0;
    std::size_t m_bufferLength = 0;
};
