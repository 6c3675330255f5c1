/*
 * Reads 16-bit PCM WAV data, mono or stereo, into an AudioClip. LoadWav takes the whole file into
 * memory and passes it to ParseWav, which walks the chunks in order, remembers the format and
 * returns at the first data chunk. Other chunks are skipped. Each failure returns null with an
 * error that starts with the clip's name.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace rollworks {

namespace {

// Longer sounds are not sound effects; the cap keeps a corrupt size from asking for gigabytes.
constexpr std::uint32_t kMaxDataBytes = 256u * 1024 * 1024;

// Assembles little-endian bytes whatever the machine's own order. There is no bounds check, so
// callers must ensure that four bytes exist at `at`. The top byte is cast first because shifting
// it as an int could reach the sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

struct Format {
    int channels;
    int sampleRate;
};

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        error = path + ": read error";
        return nullptr;
    }
    return ParseWav(bytes, path, error);
}

std::shared_ptr<const AudioClip> AudioClip::ParseWav(std::span<const std::uint8_t> bytes, const std::string& name,
                                                     std::string& error) {
    auto fail = [&](const std::string& what) {
        error = name + ": " + what;
        return nullptr;
    };
    // The length test comes first, which keeps both reads inside the data.
    if (bytes.size() < 12 || U32(bytes, 0) != 0x46464952 || U32(bytes, 8) != 0x45564157)
        return fail("not a RIFF WAVE file");

    std::optional<Format> format;
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t id = U32(bytes, at);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap,
        // whereas body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) return fail("chunk runs past the end of the file");
        if (id == 0x20746d66) {  // "fmt "
            // The last field read below ends at byte 16 of the chunk.
            if (size < 16) return fail("fmt chunk too short");
            const std::uint16_t tag = U16(bytes, body);
            const std::uint16_t channels = U16(bytes, body + 2);
            const std::uint32_t rate = U32(bytes, body + 4);
            const std::uint16_t bits = U16(bytes, body + 14);
            // 0xFFFE is the extensible header, which still holds plain PCM for these files.
            if (tag != 1 && tag != 0xFFFE) return fail("format tag " + std::to_string(tag) + " is not PCM");
            if (bits != 16) return fail(std::to_string(bits) + "-bit samples; only 16-bit PCM is read");
            if (channels != 1 && channels != 2)
                return fail(std::to_string(channels) + " channels; only mono and stereo are read");
            if (rate < 1000 || rate > 384000) return fail("sample rate " + std::to_string(rate) + " is out of range");
            format = Format{channels, static_cast<int>(rate)};
        } else if (id == 0x61746164) {  // "data"
            if (!format) return fail("data chunk before the fmt chunk");
            if (size > kMaxDataBytes) return fail("data chunk larger than 256 MiB");
            const std::size_t frameBytes = 2u * static_cast<std::size_t>(format->channels);
            // Rounds down to whole frames: 10 bytes of stereo at 4 bytes a frame give 2 frames, so
            // 4 samples, and the last 2 bytes are dropped.
            const std::size_t frames = size / frameBytes;
            std::vector<std::int16_t> samples(frames * format->channels);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
            return std::make_shared<AudioClip>(name, format->sampleRate, format->channels, std::move(samples));
        }
        // A chunk of size 5 with its body at 20 puts the next header at 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return fail(format ? "no data chunk" : "no fmt chunk");
}

}  // namespace rollworks
