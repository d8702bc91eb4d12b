// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/byte_buffer.h"

#include <cstdlib>
#include <cstring>
#include <utility>

// Keeps bytes in a malloc block described by a pointer, a used size and a capacity. Append works
// out the capacity it needs and leaves the allocation to Reserve, while a move hands over all
// three fields and leaves the source empty.
ByteBuffer::ByteBuffer(const char* data, std::size_t size) {
    Append(data, size);
}

ByteBuffer::~ByteBuffer() {
    std::free(m_data);
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

bool ByteBuffer::Reserve(std::size_t capacity) {
    if (capacity <= m_capacity) return true;
    // On failure realloc leaves the old block valid, so m_data is replaced only after the check; a
    // null m_data makes it a plain malloc.
    void* grown = std::realloc(m_data, capacity);
    if (!grown) return false;
    m_data = static_cast<char*>(grown);
    m_capacity = capacity;
    return true;
}

bool ByteBuffer::Append(const char* data, std::size_t size) {
    if (size == 0) return true;
    if (m_size + size > m_capacity) {
        // Growing by half: a block this large is remapped in place, so growth costs no copy;
        // the half keeps the number of remappings small without leaving much unused.
        std::size_t capacity = m_capacity + m_capacity / 2;
        // With 100 bytes full, 10 more give a capacity of 150, but 80 more give 180.
        if (capacity < m_size + size) capacity = m_size + size;
        if (!Reserve(capacity)) return false;
    }
    std::memcpy(m_data + m_size, data, size);
    m_size += size;
    return true;
}

void ByteBuffer::Clear() {
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}
