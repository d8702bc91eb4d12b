// SPDX-License-Identifier: GPL-3.0-or-later
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstring>

#include "loaded_library.h"
#include "speech.h"
#include "storage/atomic_file.h"

namespace {

// The sound server's simple client, loaded at the first word played.
struct PulseSimple {
    decltype(&pa_simple_new) New = nullptr;
    decltype(&pa_simple_free) Free = nullptr;
    decltype(&pa_simple_write) Write = nullptr;
    decltype(&pa_simple_drain) Drain = nullptr;
    decltype(&pa_simple_flush) Flush = nullptr;
    decltype(&pa_strerror) ErrorText = nullptr;
};

// Null, with the reason in problem, when the library or a function of it is missing.
const PulseSimple* LoadedPulseSimple(std::string& problem) {
    // Both statics are set up once per process, so a library that failed to load is not tried
    // again.
    static LoadedLibrary library("libpulse-simple.so.0");
    // A missing function leaves its pointer null and IsLoaded false, so callers get the table only
    // when it is complete.
    static const PulseSimple functions = [] {
        PulseSimple f;
        library.Bind(f.New, "pa_simple_new");
        library.Bind(f.Free, "pa_simple_free");
        library.Bind(f.Write, "pa_simple_write");
        library.Bind(f.Drain, "pa_simple_drain");
        library.Bind(f.Flush, "pa_simple_flush");
        // libpulse-simple needs libpulse, which has it.
        library.Bind(f.ErrorText, "pa_strerror");
        return f;
    }();
    if (library.IsLoaded()) return &functions;
    problem = "no sound device: " + library.Problem();
    return nullptr;
}

// The deleter carries the table because pa_simple_free can be reached only through the loaded
// pointer.
struct PulseFree {
    const PulseSimple* pulse;
    void operator()(pa_simple* s) const { pulse->Free(s); }
};

// Plays one utterance through a stream of its own. Write, Finish and Drop use the table and the
// stream unchecked, so they may be called only after Open returned true.
class SoundServerSink : public SoundSink {
  public:
    bool Open(int sampleRate, std::string& problem) override {
        pa_sample_spec format{};
        format.format = PA_SAMPLE_S16LE;
        format.rate = static_cast<std::uint32_t>(sampleRate);
        format.channels = 1;
        // A short buffer: playback starts at once, and a cancelled word stops at once.
        pa_buffer_attr attr{};
        // The largest unsigned value leaves the choice to the sound server; only tlength is set by
        // hand.
        attr.maxlength = static_cast<std::uint32_t>(-1);
        // Counted in bytes, two a sample: a rate of 22050 gives 22050 / 10 * 2 = 4410 bytes, or
        // 2205 samples.
        attr.tlength = static_cast<std::uint32_t>(sampleRate / 10 * 2);  // 100 ms
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        m_pulse = LoadedPulseSimple(problem);
        if (!m_pulse) return false;
        int error = 0;
        // The null server and device names select the user's defaults. The stream is freed with
        // the sink, through the deleter given here.
        m_stream = std::unique_ptr<pa_simple, PulseFree>(
            m_pulse->New(nullptr, "orvik", PA_STREAM_PLAYBACK, nullptr, "speech", &format, nullptr,
                         &attr, &error),
            PulseFree{m_pulse});
        if (!m_stream) problem = std::string("no sound device: ") + m_pulse->ErrorText(error);
        return m_stream != nullptr;
    }
    bool Write(const std::int16_t* samples, std::size_t count) override {
        int error = 0;
        // count is in samples but the client wants bytes: 1000 samples are 2000 bytes.
        return m_pulse->Write(m_stream.get(), samples, count * sizeof(std::int16_t), &error) == 0;
    }
    void Finish() override {
        int error = 0;
        m_pulse->Drain(m_stream.get(), &error);
    }
    void Drop() override {
        int error = 0;
        m_pulse->Flush(m_stream.get(), &error);
    }

  private:
    const PulseSimple* m_pulse = nullptr;
    // The null table in the deleter does no harm before Open: unique_ptr does not call its deleter
    // for a null stream.
    std::unique_ptr<pa_simple, PulseFree> m_stream{nullptr, PulseFree{nullptr}};
};

// Writes the lowest byte first whatever the machine's own order: 0x1234 in 2 bytes becomes 34 12.
// bytes may be at most 4, as a shift by 32 or more is undefined for this type.
void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Gathers the samples in memory, because the header in front of them holds their size. The file is
// touched only in Finish, so an utterance that ends without it writes nothing.
class WavFileSink : public SoundSink {
  public:
    explicit WavFileSink(std::string path) : m_path(std::move(path)) {}
    bool Open(int sampleRate, std::string&) override {
        m_rate = static_cast<std::uint32_t>(sampleRate);
        return true;
    }
    bool Write(const std::int16_t* samples, std::size_t count) override {
        // The samples keep their two's complement form: -2 is 0xFFFE and is stored as FE FF.
        for (std::size_t i = 0; i < count; ++i)
            AppendLittleEndian(m_data, static_cast<std::uint16_t>(samples[i]), 2);
        return true;
    }
    void Finish() override {
        std::string file = "RIFF";
        // This size counts what follows the field: 4 bytes for "WAVE", 24 for the format chunk and
        // 8 for the data chunk's head make 36. With 1000 samples it is 36 + 2000 = 2036, and the
        // whole file has 2044 bytes.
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
    // The result can be ignored, as this sink's Open only stores the rate and returns true.
    sink.Open(rate, problem);
    // A failure returns before Finish, so a file already at path stays as it was.
    if (!Synthesise(
            utf8Text, voice,
            [&sink](const std::int16_t* samples, std::size_t count) {
                return sink.Write(samples, count);
            },
            problem))
        return false;
    sink.Finish();
    // problem is filled from the sink here, since Finish itself returns nothing.
    if (!sink.Written()) problem = sink.Problem();
    return sink.Written();
}
