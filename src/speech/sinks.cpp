// SPDX-License-Identifier: GPL-3.0-or-later
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstring>

#include "speech.h"
#include "storage/atomic_file.h"

namespace {

struct PulseFree {
    void operator()(pa_simple* s) const { pa_simple_free(s); }
};

class SoundServerSink : public SoundSink {
  public:
    bool Open(int sampleRate, std::string& problem) override {
        pa_sample_spec format{};
        format.format = PA_SAMPLE_S16LE;
        format.rate = static_cast<std::uint32_t>(sampleRate);
        format.channels = 1;
        // A short buffer: playback starts at once, and a cancelled word stops at once.
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(sampleRate / 10 * 2);  // 100 ms
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        m_stream.reset(pa_simple_new(nullptr, "orvik", PA_STREAM_PLAYBACK, nullptr, "speech",
                                     &format, nullptr, &attr, &error));
        if (!m_stream) problem = std::string("no sound device: ") + pa_strerror(error);
        return m_stream != nullptr;
    }
    bool Write(const std::int16_t* samples, std::size_t count) override {
        int error = 0;
        return pa_simple_write(m_stream.get(), samples, count * sizeof(std::int16_t), &error) == 0;
    }
    void Finish() override {
        int error = 0;
        pa_simple_drain(m_stream.get(), &error);
    }
    void Drop() override {
        int error = 0;
        pa_simple_flush(m_stream.get(), &error);
    }

  private:
    std::unique_ptr<pa_simple, PulseFree> m_stream;
};

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

class WavFileSink : public SoundSink {
  public:
    explicit WavFileSink(std::string path) : m_path(std::move(path)) {}
    bool Open(int sampleRate, std::string&) override {
        m_rate = static_cast<std::uint32_t>(sampleRate);
        return true;
    }
    bool Write(const std::int16_t* samples, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i)
            AppendLittleEndian(m_data, static_cast<std::uint16_t>(samples[i]), 2);
        return true;
    }
    void Finish() override {
        std::string file = "RIFF";
        AppendLittleEndian(file, static_cast<std::uint32_t>(36 + m_data.size()), 4);
        file += "WAVEfmt ";
        AppendLittleEndian(file, 16, 4);          // the format chunk's size
        AppendLittleEndian(file, 1, 2);           // PCM
        AppendLittleEndian(file, 1, 2);           // mono
        AppendLittleEndian(file, m_rate, 4);      // samples a second
        AppendLittleEndian(file, m_rate * 2, 4);  // bytes a second
        AppendLittleEndian(file, 2, 2);           // bytes a sample
        AppendLittleEndian(file, 16, 2);          // bits a sample
        file += "data";
        AppendLittleEndian(file, static_cast<std::uint32_t>(m_data.size()), 4);
        file += m_data;
        m_written = WriteFileAtomically(m_path, file);
        if (!m_written)
            m_problem = std::string("cannot write ") + m_path + ": " + std::strerror(errno);
    }

    bool Written() const { return m_written; }
    const std::string& Problem() const { return m_problem; }

  private:
    std::string m_path;
    std::uint32_t m_rate = 0;
    std::string m_data;
    bool m_written = false;
    std::string m_problem;
};

}  // namespace

std::unique_ptr<SoundSink> MakeSoundServerSink() {
    return std::make_unique<SoundServerSink>();
}

std::unique_ptr<SoundSink> MakeWavFileSink(const std::string& path) {
    return std::make_unique<WavFileSink>(path);
}

bool SayToWavFile(const std::string& utf8Text, SpeechVoice voice, const std::string& path,
                  std::string& problem) {
    const int rate = SynthesisSampleRate(problem);
    if (rate == 0) return false;
    WavFileSink sink(path);
    sink.Open(rate, problem);
    if (!Synthesise(
            utf8Text, voice,
            [&sink](const std::int16_t* samples, std::size_t count) {
                return sink.Write(samples, count);
            },
            problem))
        return false;
    sink.Finish();
    if (!sink.Written()) problem = sink.Problem();
    return sink.Written();
}
