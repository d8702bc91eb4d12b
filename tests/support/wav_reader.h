// SPDX-License-Identifier: GPL-3.0-or-later
// Reads back the 16-bit mono WAV files that speech writes, for the tests that hear it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavSound {
    bool valid = false;      // a RIFF/WAVE file with a PCM 16-bit mono format and a data chunk
    std::uint32_t rate = 0;  // samples a second
    std::vector<std::int16_t> samples;

    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
    // Root mean square of the samples, as a fraction of full scale: 0 for silence.
    double Rms() const;
};

WavSound ReadWav(const std::string& path);
