// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket's frame decoder, fed the input in pieces of the sizes the input itself
// picks: it never holds more than one frame's body, and what it accepts is exactly what the
// encoder makes of the request it gives back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "command_frame.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte gives the size of the pieces (1 to 256).
    const std::size_t piece = std::size_t{data[0]} + 1;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    CommandFrameDecoder decoder;
    std::size_t fed = 0;
    CommandFrameDecoder::State state = CommandFrameDecoder::State::NeedMore;
    while (fed < bytes.size() && state == CommandFrameDecoder::State::NeedMore) {
        const std::size_t n = std::min(piece, bytes.size() - fed);
        state = decoder.Feed(bytes.data() + fed, n);
        fed += n;
    }
    if (state == CommandFrameDecoder::State::Complete) {
        const std::string again = EncodeCommandFrame(decoder.Topic(), decoder.Text());
        if (again != bytes.substr(0, again.size()) || again.size() != fed) std::abort();
        if (decoder.Topic().empty() || !IsValidUtf8(decoder.Text())) std::abort();
        if (decoder.Topic().size() + decoder.Text().size() >= kMaxCommandBytes) std::abort();
        // Once complete, any further byte makes the frame invalid.
        if (decoder.Feed("x", 1) != CommandFrameDecoder::State::Invalid) std::abort();
    }
    if (state == CommandFrameDecoder::State::NeedMore && fed != bytes.size()) std::abort();

    // The other way: the input split into a topic and a text, encoded and decoded again.
    const std::size_t split = bytes.find('\0');
    if (split != std::string::npos) {
        const std::string topic = bytes.substr(0, split), text = bytes.substr(split + 1);
        const std::string frame = EncodeCommandFrame(topic, text);
        if (!frame.empty()) {
            CommandFrameDecoder back;
            const bool valid = IsValidUtf8(topic) && IsValidUtf8(text);
            const auto result = back.Feed(frame.data(), frame.size());
            if (result != (valid ? CommandFrameDecoder::State::Complete
                                 : CommandFrameDecoder::State::Invalid))
                std::abort();
            if (valid && (back.Topic() != topic || back.Text() != text)) std::abort();
        }
    }
    return 0;
}
