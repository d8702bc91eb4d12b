// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_frame.h"

#include <algorithm>

std::string EncodeCommandFrame(const std::string& topic, const std::string& utf8Text) {
    // The 1 is the NUL between topic and text; the four header bytes are not counted.
    const std::size_t length = topic.size() + 1 + utf8Text.size();
    // A NUL in the topic would move the split, as the decoder cuts at the first one; the text may
    // hold some.
    if (topic.empty() || topic.find('\0') != std::string::npos || length > kMaxCommandBytes)
        return std::string();
    std::string frame;
    frame.reserve(4 + length);
    // Highest byte first: a length of 300 is sent as 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        frame += static_cast<char>((length >> shift) & 0xFF);
    frame += topic;
    frame += '\0';
    frame += utf8Text;
    return frame;
}

CommandFrameDecoder::State CommandFrameDecoder::Feed(const char* data, std::size_t size) {
    if (size == 0) return m_state;
    if (m_state != State::NeedMore) return m_state = State::Invalid;
    // The header itself can arrive in pieces, so m_headerBytes carries the position from one call
    // to the next.
    while (size > 0 && m_headerBytes < sizeof m_header) {
        m_header[m_headerBytes++] = static_cast<unsigned char>(*data++);
        --size;
        if (m_headerBytes == sizeof m_header) {
            m_length = (std::size_t{m_header[0]} << 24) | (std::size_t{m_header[1]} << 16) |
                       (std::size_t{m_header[2]} << 8) | std::size_t{m_header[3]};
            // Refused before a byte of the body is awaited.
            if (m_length == 0 || m_length > kMaxCommandBytes) return m_state = State::Invalid;
            m_body.reserve(m_length);
        }
    }
    if (m_headerBytes < sizeof m_header) return m_state;
    // Only what the frame still lacks is taken; a single byte more makes the whole request
    // invalid, even when the body would be complete.
    const std::size_t wanted = m_length - m_body.size();
    if (size > wanted) return m_state = State::Invalid;
    m_body.append(data, size);
    return m_body.size() == m_length ? Finish() : m_state;
}

CommandFrameDecoder::State CommandFrameDecoder::Finish() {
    const std::size_t nul = m_body.find('\0');
    // A NUL in first place means an empty topic. One in last place is fine and gives an empty
    // text.
    if (nul == std::string::npos || nul == 0) return m_state = State::Invalid;
    m_topic = m_body.substr(0, nul);
    m_text = m_body.substr(nul + 1);
    m_body.clear();
    m_body.shrink_to_fit();
    if (!IsValidUtf8(m_topic) || !IsValidUtf8(m_text)) {
        m_topic.clear();
        m_text.clear();
        return m_state = State::Invalid;
    }
    return m_state = State::Complete;
}

bool IsValidUtf8(const std::string& bytes) {
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        // least is the smallest value that needs a sequence of this length. C0 80 decodes to 0,
        // below 0x80, and is rejected as overlong.
        std::uint32_t value = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, value = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, value = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, value = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, which must lie inside the string.
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // ED A0 80, for example, decodes to 0xD800, a surrogate, and fails here although its bytes
        // have the right shape.
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}
