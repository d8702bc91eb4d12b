// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes in one block of their own that grows in place where the C library can: a large block is
// remapped rather than copied, so taking in contents whose size nobody announced never holds
// them twice, as a doubling string does while it moves.
#pragma once

#include <cstddef>
#include <string>

class ByteBuffer {
  public:
    ByteBuffer() = default;
    ByteBuffer(const char* data, std::size_t size);
    explicit ByteBuffer(const std::string& bytes) : ByteBuffer(bytes.data(), bytes.size()) {}
    ~ByteBuffer();
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string ToString() const { return std::string(m_data ? m_data : "", m_size); }
    bool operator==(const std::string& bytes) const {
        return bytes.size() == m_size &&
               (m_size == 0 || bytes.compare(0, m_size, m_data, m_size) == 0);
    }

    // Makes room for at least capacity bytes in all; false when there is no memory for it.
    bool Reserve(std::size_t capacity);
    // False, with nothing appended, when there is no memory for it.
    bool Append(const char* data, std::size_t size);
    // Gives the memory back.
    void Clear();

  private:
    char* m_data = nullptr;  // from malloc
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
