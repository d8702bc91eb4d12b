// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_reader.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// Loads a WAV file whole and walks its chunks, putting little-endian numbers together from the
// last byte down. The sound becomes valid only when a data chunk follows an accepted format; any
// other way out leaves it invalid, though the rate may already be set.
std::uint32_t Little(const std::string& bytes, size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

double WavSound::Rms() const {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    // Samples that are all 16384 or -16384 give 0.5.
    return std::sqrt(sum / samples.size()) / 32768.0;
}

WavSound ReadWav(const std::string& path) {
    WavSound sound;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return sound;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        // A chunk claiming more bytes than the file holds ends the reading.
        if (body + size > bytes.size()) return sound;
        if (id == "fmt " && size >= 16) {
            format = Little(bytes, body, 2) == 1 && Little(bytes, body + 2, 2) == 1 &&
                     Little(bytes, body + 14, 2) == 16;
            sound.rate = Little(bytes, body + 4, 4);
        } else if (id == "data" && format) {
            // An odd last byte is dropped.
            for (size_t i = 0; i + 1 < size; i += 2)
                sound.samples.push_back(static_cast<std::int16_t>(Little(bytes, body + i, 2)));
            sound.valid = true;
            return sound;
        }
        // Chunks are padded to an even length: a body of 5 bytes is stepped over as 6.
        at = body + size + (size & 1);
    }
    return sound;
}
