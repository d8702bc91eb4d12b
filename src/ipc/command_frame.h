// SPDX-License-Identifier: GPL-3.0-or-later
// The wire format of the command socket, shared by the running copy, a starting copy and the
// tests. A request is one frame: a 4-byte big-endian length, then that many bytes holding the
// topic, a NUL and the text in UTF-8. The answer is one byte, kCommandAccepted or
// kCommandRefused. Plain C++: no toolkit, no socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The longest frame body; a length claiming more ends the conversation at once.
constexpr std::size_t kMaxCommandBytes = 4096;
constexpr char kCommandAccepted = 'Y';
constexpr char kCommandRefused = 'N';

// The frame for topic and text (UTF-8). Empty when it would be longer than kMaxCommandBytes or
// the topic is empty or holds a NUL.
std::string EncodeCommandFrame(const std::string& topic, const std::string& utf8Text);

// Reads one frame from bytes as they arrive, in pieces of any size, holding no more than the
// frame's body.
class CommandFrameDecoder {
  public:
    enum class State {
        NeedMore,  // the frame is not complete yet
        Complete,  // Topic() and Text() hold the request
        Invalid,   // a length of 0 or over the limit, no NUL, an empty topic, text that is not
                   // UTF-8, or bytes after the frame
    };

    // Takes the next bytes; once Complete or Invalid, every later byte makes it Invalid.
    State Feed(const char* data, std::size_t size);
    State GetState() const { return m_state; }
    const std::string& Topic() const { return m_topic; }
    const std::string& Text() const { return m_text; }

  private:
    State Finish();

    State m_state = State::NeedMore;
    unsigned char m_header[4] = {};
    std::size_t m_headerBytes = 0;
    std::size_t m_length = 0;
    std::string m_body;
    std::string m_topic;
    std::string m_text;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(const std::string& bytes);
